#include <cstdio>

int main() {
    std::fprintf(stderr, "sortie-cli: no commands yet\n");
    return 2;
}
