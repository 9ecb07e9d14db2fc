int main() { return 2; }  // Being written.
