// The peers' side of the named pipes: the socket files of the program's pipe directory.
#pragma once

#include <string>

namespace peers {

// Serves the pipe of that name (a stale socket file is replaced), queueing up to backlog clients;
// -1 on failure.
int ListenOn(const std::string& pipeName, std::string& socketPath, int backlog);
// A client of this user (or root) within timeoutMs, else -1; others are closed unheard.
int AcceptClient(int listener, int timeoutMs);
// Every message of the connection until the client closes its end or timeoutMs pass.
std::string ReadAll(int client, int timeoutMs);
// Connects to a served pipe and writes the bytes in messages of at most 1024 bytes.
bool SendMessages(const std::string& pipeName, const std::string& bytes);
void CloseSocket(int fd);

}  // namespace peers
