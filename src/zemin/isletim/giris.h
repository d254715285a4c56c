// The program's own entry, called by the platform's entry point once the
// command line is known. Its result is the process exit code.
#pragma once

int OrmalinGiris();
