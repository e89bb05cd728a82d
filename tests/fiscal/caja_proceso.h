#ifndef ZOV_TESTS_FISCAL_CAJA_PROCESO_H_
#define ZOV_TESTS_FISCAL_CAJA_PROCESO_H_

#include <functional>
#include <string>

class Programa;

// One till of the numbering process tests (cajas_prueba.h): a program of
// its own on the computer's clock, on the test's program folder and main
// database, that takes `count` numbers one after another through `toma`,
// each stored at once with GrabaSiguienteCodigo(number, `codigo`), and
// writes each number given on a line of its output, or "x" and the number
// when its store failed. Once connected it writes one byte to its standard
// output and waits for one on its standard input, so the test decides when
// it starts. With a stop k above 0 it stops itself (SIGSTOP) between the
// take and the store of its k-th number, until the test lets it go on. It
// takes a holding of the counter lock unchanged for `stale` ms for
// abandoned (the program's own time is kBloqueoCaducadoMs).
//   <program> <program folder> <own folder> <connection string> <till code>
//             <count> <stop> <output> <stale>
// What ends a till early is told on its standard error. The exit code is
// 0 when every number was taken and written.
using TomaNumero = std::function<std::string(Programa&)>;
int CajaNumeracion(int argc, char** argv, const std::string& codigo, const TomaNumero& toma);

#endif  // ZOV_TESTS_FISCAL_CAJA_PROCESO_H_
