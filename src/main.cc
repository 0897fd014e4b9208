/*
 * Sets up standard output, then makes one run through it.
 */
#include "draw.h"
#include "platform.h"

int main() {
  dc::os os;
  dc::run(os);
}
