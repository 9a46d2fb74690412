// The socket files of the pipes that this process serves, removed also when a signal ends the run.
#pragma once

#include <string>

namespace OS {

// Remembers a socket file that this process has bound; false when the table is full (the file is
// then removed on a normal end only).
bool noteServedSocket(const std::string& path);
void forgetServedSocket(const std::string& path);

// From now on SIGTERM, SIGINT and SIGHUP remove every remembered socket file and then end the
// process by the same signal, as its default action would.
void removeServedSocketsOnTermination();

}  // namespace OS
