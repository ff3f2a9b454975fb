#pragma once
// The spin log file: every recorded spin, oldest first, one decimal number per line ending in
// CR LF, plain ASCII; nothing else. SaveLogClick asks SaveDialog1 for the name and writes it.

#include <QString>
#include <QtGlobal>

#include <functional>

#include "session_state.h"

class QByteArray;
class QIODevice;
class QWidget;

namespace kelvash {

class SaveDialog;

inline constexpr char kCannotCreateFileMessage[] = "Cannot create file ";  // followed by the path
inline constexpr char kStreamWriteErrorMessage[] = "Stream write error";

// Writes one chunk to the open file and returns how many bytes it took, or -1 on failure. The
// real one is QIODevice::write; tests give one that fails part-way.
using LogChunkWriter = std::function<qint64(QIODevice& file, const QByteArray& chunk)>;

// Creates or replaces the file at path with the spins' lines, one chunk per line. The file is
// replaced only once every byte has been written, so a failed save leaves an earlier file as it
// was (unless the folder takes no new file and the file has to be written in place).
// Throws KelvashError "Cannot create file <path>" when the file cannot be created or opened,
// and "Stream write error" when writing fails part-way.
void writeSpinLog(const QString& path, const SpinList& spins);
void writeSpinLog(const QString& path, const SpinList& spins, const LogChunkWriter& writeChunk);

// SaveLogClick with its one piece of state, the file name last confirmed in the dialog.
class SpinLogSaver {
  public:
    explicit SpinLogSaver(SaveDialog& dialog) : dialog_(dialog) {}

    // Shows the dialog proposing FileName; on cancel writes nothing and keeps FileName,
    // otherwise keeps the confirmed name and writes the log there. The log is read only after
    // the dialog has closed. A failed write throws KelvashError for the error box.
    void SaveLogClick(QWidget* parent, const SpinList& NumbersList2);

    // Empty until the player first confirms a name; never reset.
    const QString& FileName() const { return fileName_; }

  private:
    SaveDialog& dialog_;
    QString fileName_;
};

}  // namespace kelvash
