#include "file_names.h"

#include <QByteArray>
#include <QFile>

namespace kelvash {

QString shownName(const std::filesystem::path& file) {
    return QFile::decodeName(file.c_str());
}

QUrl fileUrl(const std::filesystem::path& file) {
    // QUrl::fromLocalFile() takes text, which could name another file.
    const QByteArray path = QByteArray(file.c_str()).toPercentEncoding("/");
    return QUrl::fromEncoded("file://" + path, QUrl::StrictMode);
}

}  // namespace kelvash
