// Answers an agent's bind-port query as a CGI program.
#include <csignal>

#include "os/served_sockets.h"
#include "request/request_road.h"

int main() {
    // A web server that stopped reading makes the response's write fail instead of ending the run.
    std::signal(SIGPIPE, SIG_IGN);
    // A web server that gives up on the run ends it with SIGTERM: the reply pipe goes all the same.
    OS::removeServedSocketsOnTermination();
    return AnswerRequest();
}
