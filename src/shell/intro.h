#pragma once

struct Program;

// The maker's card and the title picture with the intro tune; ends faded to white.
void showIntro(Program& program);
