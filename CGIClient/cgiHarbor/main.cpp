// Answers an agent's bind-port query as a CGI program.
#include "request/request_road.h"

int main() { return AnswerRequest(); }
