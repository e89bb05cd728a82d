#ifndef ZOV_MAINWINDOW_IMPRESORAS_PROGRAMA_H_
#define ZOV_MAINWINDOW_IMPRESORAS_PROGRAMA_H_

struct Plataforma;

// Gives the program the computer's printers: the file printers of the
// installation (each folder of <program folder>/impresoras is a printer of
// that name, its documents saved there as PDF files, on an 80 mm roll),
// then the CUPS queues. Needs carpeta_programa set.
void InstalaImpresorasSistema(Plataforma& plataforma);

#endif  // ZOV_MAINWINDOW_IMPRESORAS_PROGRAMA_H_
