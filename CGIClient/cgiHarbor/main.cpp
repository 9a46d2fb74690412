// Answers an agent's bind-port query as a CGI program.
#include <csignal>

#include "request/request_road.h"

int main() {
    // A web server that stopped reading makes the response's write fail instead of ending the run.
    std::signal(SIGPIPE, SIG_IGN);
    return AnswerRequest();
}
