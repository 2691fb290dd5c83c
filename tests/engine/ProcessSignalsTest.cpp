#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>

#include "engine/app/ProcessSignals.h"

namespace sortie::engine {
namespace {

// A quit signal is only noted for the main loop; the process goes on.
TEST(ProcessSignalsTest, SigtermAndSigintBecomeAQuitRequest) {
    ProcessSignals::Install();
    for (const int signal : {SIGTERM, SIGINT}) {
        ProcessSignals::ClearQuit();
        EXPECT_EQ(ProcessSignals::QuitSignal(), 0);
        ASSERT_EQ(std::raise(signal), 0);
        EXPECT_EQ(ProcessSignals::QuitSignal(), signal);
    }
    ProcessSignals::ClearQuit();
}

// Past the file-size limit a write fails with EFBIG instead of the signal killing the process.
TEST(ProcessSignalsTest, AWritePastTheFileSizeLimitFailsWithItsError) {
    ProcessSignals::IgnoreFileSizeLimit();
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("sortie_signals_" + std::to_string(::getpid()));
    std::FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit none = saved;
    none.rlim_cur = 0;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
    const ssize_t written = ::write(::fileno(out), "x", 1);
    const int error = errno;
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::fclose(out);
    std::filesystem::remove(file);
    EXPECT_EQ(written, -1);
    EXPECT_EQ(error, EFBIG);
}

}  // namespace
}  // namespace sortie::engine
