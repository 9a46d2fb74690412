// The peers' side of the named pipes: the socket files of the program's pipe directory.
#pragma once

#include <csignal>
#include <cstdint>
#include <string>

namespace peers {

// Serves the pipe of that name (a stale socket file is replaced), queueing up to backlog clients;
// -1 on failure.
int ListenOn(const std::string& pipeName, std::string& socketPath, int backlog);
// A client of this user (or root) within timeoutMs, else -1; others are closed unheard.
int AcceptClient(int listener, int timeoutMs);
// Every message of the connection until the client closes its end or timeoutMs pass.
std::string ReadAll(int client, int timeoutMs);
// How bytes go out: connecting after connectAfterMs, in messages of at most pieceBytes, pausing
// pauseMs after each, with an empty message once emptyMessageAt bytes have gone (none by default),
// followed by fillBytes more bytes, then, with holdOpen, keeping the connection until the reader
// closes its end; the sending stops early once *stop is set.
struct SendPace {
    int connectAfterMs = 0;
    size_t pieceBytes = 1024;
    int pauseMs = 0;
    uint64_t emptyMessageAt = UINT64_MAX;
    uint64_t fillBytes = 0;
    bool holdOpen = false;
    const volatile sig_atomic_t* stop = nullptr;
};

// Waits until ms pass or *stop is set (a null stop: until ms pass); false when stopped.
bool PauseUnlessStopped(int ms, const volatile sig_atomic_t* stop);

// A connection to a served pipe, or -1.
int ConnectTo(const std::string& pipeName);

// Connects to a served pipe and sends the bytes. False when it cannot connect or not every byte
// went out (the reader closed its end, or the sending was stopped); *sent: the bytes that did.
bool SendMessages(const std::string& pipeName, const std::string& bytes, const SendPace& pace = {},
                  uint64_t* sent = nullptr);
void CloseSocket(int fd);

}  // namespace peers
