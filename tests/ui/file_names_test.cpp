// File names as the player reads them and as the desktop is handed them.

#include "file_names.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include "case_name.h"

namespace kelvash {
namespace {

struct FileNameCase {
    const char* name;
    const char* file;
    const char16_t* shown;
};

class FileNames : public testing::TestWithParam<FileNameCase> {};

// The URL holds exactly the name's bytes; the name shown is text, with what is not replaced.
TEST_P(FileNames, ShownAsTextHandedOverAsBytes) {
    const FileNameCase& c = GetParam();
    const QUrl url = fileUrl(c.file);
    EXPECT_TRUE(url.isValid());
    EXPECT_TRUE(url.isLocalFile());
    EXPECT_EQ(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()),
              QByteArray(c.file));
    EXPECT_EQ(shownName(c.file), QString::fromUtf16(c.shown));
}

INSTANTIATE_TEST_SUITE_P(Names, FileNames,
                         testing::Values(FileNameCase{"Plain", "/tmp/sessions", u"/tmp/sessions"},
                                         FileNameCase{"UrlsOwnSigns", "/tmp/a b%20c#d?e",
                                                      u"/tmp/a b%20c#d?e"},
                                         FileNameCase{"Text",
                                                      "/tmp/s\xC3\xA9"
                                                      "ances",
                                                      u"/tmp/s\u00E9ances"},
                                         FileNameCase{"NotText", "/tmp/s\xFF", u"/tmp/s\uFFFD"}),
                         test::CaseName());

}  // namespace
}  // namespace kelvash
