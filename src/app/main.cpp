#include "platform/engine/Log.h"
int main() { return 0; }
