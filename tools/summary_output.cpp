/*
 * Writes a finished summary as text, as prefixed text for CSV, or as one JSON object. Both public
 * overloads hand over to one template, and the summary's type then picks the matching writeText or
 * toJson. The extras are optional pointers: a null one leaves its report out. The others follow in
 * a fixed order in either form: chips played, staking plan, wheel.
 */
#include "summary_output.h"

#include <string_view>

#include "summary_json.h"
#include "summary_text.h"
#include "wheel_report.h"

namespace kelvash {

namespace {

void writeAny(std::ostream& out, OutputForm form, const auto& summary,
              const SummaryExtras& extras) {
    switch (form) {
        case OutputForm::Text:
        case OutputForm::Csv: {
            const std::string_view prefix = form == OutputForm::Csv ? "# " : "";
            // This tests the same pointer as the plan's own block below. Were the two to part, the
            // net line would promise a plan's result that never comes, or leave one unannounced.
            writeText(out, summary, prefix,
                      extras.stake != nullptr ? PlanReport::Follows : PlanReport::None);
            if (extras.played != nullptr) {
                writeText(out, *extras.played, prefix);
            }
            if (extras.stake != nullptr) {
                writeText(out, *extras.stake, prefix);
            }
            if (extras.wheel != nullptr) {
                writeText(out, *extras.wheel, prefix);
            }
            break;
        }
        case OutputForm::Json: {
            // An ordered_json keeps keys as inserted, so the summary's own come first.
            nlohmann::ordered_json json = toJson(summary);
            if (extras.played != nullptr) {
                json["as_staked"] = toJson(*extras.played);
            }
            if (extras.stake != nullptr) {
                json["stake"] = toJson(*extras.stake);
            }
            if (extras.wheel != nullptr) {
                json["wheel"] = toJson(*extras.wheel);
            }
            // File names are bytes: one that is not UTF-8 shows U+FFFD where JSON needs text.
            out << json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
                << '\n';
            break;
        }
    }
}

}  // namespace

void writeSummary(std::ostream& out, OutputForm form, const RunSummary& summary,
                  const SummaryExtras& extras) {
    writeAny(out, form, summary, extras);
}

void writeSummary(std::ostream& out, OutputForm form, const SessionsSummary& summary,
                  const SummaryExtras& extras) {
    writeAny(out, form, summary, extras);
}

}  // namespace kelvash
