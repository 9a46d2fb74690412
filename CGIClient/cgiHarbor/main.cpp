// Answers an agent's bind-port query as a CGI program.
int main() { return 0; }
