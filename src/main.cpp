#include <cstdio>

int main() {
    std::puts("DORB: the program is being assembled.");
    return 0;
}
