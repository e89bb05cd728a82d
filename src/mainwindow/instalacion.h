#ifndef ZOV_MAINWINDOW_INSTALACION_H_
#define ZOV_MAINWINDOW_INSTALACION_H_

class Programa;

// Registers the parts of the main window and makes VentanaPrincipal create
// the whole window. The program's composition root runs it once, last.
void InstalaVentanaVentas(Programa& p);

#endif  // ZOV_MAINWINDOW_INSTALACION_H_
