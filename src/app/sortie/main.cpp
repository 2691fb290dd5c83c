#include <cstdio>

int main() {
    std::fprintf(stderr, "sortie: the window is not built yet\n");
    return 1;
}
