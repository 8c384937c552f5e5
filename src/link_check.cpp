// The program of a library's link check: it does nothing; what matters is that it links.
int main() { return 0; }
