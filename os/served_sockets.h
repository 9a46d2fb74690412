// The socket files of the pipes that this process serves, removed also when a signal ends the run.
#pragma once

#include <sys/un.h>

#include <string>

namespace OS {

// Binds fd to the socket file at address (path: its sun_path) and remembers the file, with SIGTERM,
// SIGINT and SIGHUP held back in between, so that one that comes while the file is made finds it
// remembered. False (errno set) when bind fails. A file that does not fit the table is removed on
// a normal end only.
bool bindServedSocket(int fd, const sockaddr_un& address, const std::string& path);
// Removes a socket file that bindServedSocket made and forgets it, the signals held back likewise.
void removeServedSocket(const std::string& path);

// From now on SIGTERM, SIGINT and SIGHUP remove every remembered socket file and then end the
// process by the same signal, as its default action would.
void removeServedSocketsOnTermination();

}  // namespace OS
