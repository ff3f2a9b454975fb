#include "spin_log.h"

#include <QByteArray>
#include <QSaveFile>

#include "error_box.h"
#include "save_dialog.h"
#include "spin_log_line.h"

namespace kelvash {

namespace {
qint64 writeWhole(QIODevice& file, const QByteArray& chunk) {
    return file.write(chunk);
}
}  // namespace

void writeSpinLog(const QString& path, const SpinList& spins) {
    writeSpinLog(path, spins, writeWhole);
}

void writeSpinLog(const QString& path, const SpinList& spins, const LogChunkWriter& writeChunk) {
    // Written beside the target and renamed over it, never in place: a failed save leaves the
    // earlier file exactly as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw KelvashError(kCannotCreateFileMessage + path.toStdString());
    }
    for (const std::uint8_t spin : spins) {
        const QByteArray chunk = QByteArray::fromStdString(spinLogLine(spin));
        // A full disk can take part of a chunk without reporting an error: count every byte.
        if (writeChunk(file, chunk) != chunk.size()) {
            file.cancelWriting();
            throw KelvashError(kStreamWriteErrorMessage);
        }
    }
    // commit() ignores a failed flush and would put a cut-off file in place, so the buffered
    // bytes are flushed and checked first.
    if (!file.flush()) {
        file.cancelWriting();
        throw KelvashError(kStreamWriteErrorMessage);
    }
    // The file was created, so failing to put it in place is a write failure too.
    if (!file.commit()) {
        throw KelvashError(kStreamWriteErrorMessage);
    }
}

void SpinLogSaver::SaveLogClick(QWidget* parent, const SpinList& NumbersList2) {
    const std::optional<QString> chosen = dialog_.run(parent, fileName_);
    if (!chosen) {
        return;
    }
    fileName_ = *chosen;
    writeSpinLog(fileName_, NumbersList2);
}

}  // namespace kelvash
