#ifndef ZOV_MAINWINDOW_INSTALACION_H_
#define ZOV_MAINWINDOW_INSTALACION_H_

class Programa;

// Registers the parts of the main window and appends to
// VentanaPrincipal::acopladores, in this order, the attachers of the
// station's panel (PanelEstacion), the tray icon (BandejaVentana) and the
// sales screen with its load (VentanaVentas). The program's composition
// root runs it once, last.
void InstalaVentanaVentas(Programa& p);

#endif  // ZOV_MAINWINDOW_INSTALACION_H_
