#include <cstdio>
int main() { std::puts("gostop"); return 0; }
