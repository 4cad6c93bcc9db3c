// Program entry. The real backends are wired here.
int main() { return 0; }
