#include "platform/engine/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <thread>
#include <cctype>

#include "platform/engine/Log.h"
#include "platform/engine/Result.h"

extern char** environ;

namespace engine {
namespace {
std::atomic<bool> opensAddresses{false};
std::atomic<bool> quitRequested{false};
}  // namespace

void Application::SetOpensAddresses(bool open) { opensAddresses = open; }

// The prefix test is case-sensitive and something must follow it. Bytes are read as unsigned so
// that non-ASCII ones land above 0x7F and are refused; such characters must arrive
// percent-encoded.
bool Application::IsSafeURL(const std::string& url) {
    bool https = url.rfind("https://", 0) == 0;
    if (!https && url.rfind("http://", 0) != 0) return false;
    if (url.size() > 2048 || url.size() <= (https ? 8u : 7u)) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7F || c == '"' || c == '\'' || c == '`' || c == '\\') return false;
    return true;
}

bool Application::OpenURL(const std::string& url) {
    ENGINE_FAIL_IF(!IsSafeURL(url), "OpenURL refused an address that is not a plain http(s) URL", false);
    if (!opensAddresses) {
        Log::Info("OpenURL " + url);
        return true;
    }
    // The opener gets the address as a single argument; nothing is parsed by a shell.
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
    if (rc != 0) {
        Log::Error("OpenURL: no desktop opener (xdg-open) could be started");
        return false;
    }
    // Reaped off the frame so it never blocks and never lingers as a zombie.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

// The flag stays set until ResetQuit clears it.
void Application::Quit() {
    Log::Info("Application quit requested");
    quitRequested = true;
}

bool Application::QuitRequested() { return quitRequested; }
void Application::ResetQuit() { quitRequested = false; }

}  // namespace engine
