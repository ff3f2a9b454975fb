// Inputs that go on and on, such as a device or a pipe from a program that misbehaves: each
// reader refuses them at the first line it sees to be wrong, without reading on to their end.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "as_played.h"
#include "case_name.h"
#include "log_reader.h"
#include "scratch_folder.h"

namespace kelvash {
namespace {

// Far more than any reader holds, and than a pipe's buffer.
constexpr std::size_t kEndless = std::size_t{64} << 20;

struct EndlessCase {
    std::string name;
    std::function<void(const std::string&)> read;  // reads the named pipe
    std::string head;                              // what the pipe starts with
    char filler;                                   // what follows, without end
    std::size_t line;                              // the line refused
    std::string message;                           // a part of what is said of it
};

class EndlessInput : public testing::TestWithParam<EndlessCase> {};

TEST_P(EndlessInput, IsRefusedWithoutBeingReadToItsEnd) {
    const EndlessCase& c = GetParam();
    test::ScratchFolder folder;
    const std::string fifo = folder.path("endless");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
    // The reader closing its side ends the writer's writes with EPIPE rather than a signal.
    const auto oldHandler = std::signal(SIGPIPE, SIG_IGN);
    std::size_t written = 0;
    std::thread writer([&] {
        const int pipe = ::open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
        if (pipe < 0) {
            return;
        }
        std::string piece = c.head;
        piece.resize(std::size_t{1} << 16, c.filler);
        while (written < kEndless) {
            const ssize_t wrote = ::write(pipe, piece.data(), piece.size());
            if (wrote <= 0) {
                break;
            }
            written += static_cast<std::size_t>(wrote);
            piece.assign(piece.size(), c.filler);
        }
        ::close(pipe);
    });
    try {
        c.read(fifo);
        ADD_FAILURE() << "accepted";
    } catch (const LogError& e) {
        EXPECT_EQ(e.line(), c.line);
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    writer.join();
    std::signal(SIGPIPE, oldHandler);
    EXPECT_LT(written, kEndless) << "read to the end before refusing";
}

void readLogFile(const std::string& path) {
    readSpins(path);
}
void readListNewestFirst(const std::string& path) {
    readSpins(path, {SpinFormat::List, true});
}
void readRecord(const std::string& path) {
    readAsPlayed(path);
}

INSTANTIATE_TEST_SUITE_P(
    Readers, EndlessInput,
    testing::Values(
        EndlessCase{"LogOfNulBytes", readLogFile, "5\r\n", '\0', 2, "a NUL byte at column 1"},
        EndlessCase{"LogOfOneEndlessNumber", readLogFile, "5\r\n17\r\n", '7', 3, "too long"},
        EndlessCase{"LogOfBlanks", readLogFile, "5\r\n", ' ', 2, "too long"},
        EndlessCase{"ListOfNulBytes", readListNewestFirst, "5, 17, ", '\0', 1,
                    "a NUL byte at column 8"},
        EndlessCase{"ListOfOneEndlessNumber", readListNewestFirst, "5, 17, ", '1', 1,
                    "a number above 36"},
        EndlessCase{"RecordOfNulBytes", readRecord,
                    "time,number,bet,result\n2026-12-15 17:06:11,17,none,\n", '\0', 3, "too long"},
        EndlessCase{"NoRecordAtAll", readRecord, "", '\0', 1, "not a session record"}),
    test::CaseName());

}  // namespace
}  // namespace kelvash
