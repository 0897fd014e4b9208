/* The floor every run of draw-count stands on: a static process that starts,
   runs the C library's start-up and exits. Built as the release build links,
   so that what the bench reports above it is the program's own cost. */
int main(void) { return 0; }
