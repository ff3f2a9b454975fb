#pragma once
// A file's name is bytes, which need not be text: shown to the player as text, with what is not
// text replaced, and handed to the desktop as a URL of exactly its bytes.

#include <QString>
#include <QUrl>

#include <filesystem>

namespace kelvash {

// What is not text in the locale's encoding shows as U+FFFD.
QString shownName(const std::filesystem::path& file);

// file:///... with every byte of the name that a URL cannot hold as it is percent-encoded.
QUrl fileUrl(const std::filesystem::path& file);

}  // namespace kelvash
