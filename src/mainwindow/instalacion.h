#ifndef ZOV_MAINWINDOW_INSTALACION_H_
#define ZOV_MAINWINDOW_INSTALACION_H_

class Programa;

// The folder's files.
//
// `mainwindow/` holds the companion programs and the internet check
// (`procesos_companeros.h`) and the CCTV text feed of documents
// (`camaras_documentos.h`), whose recorder link is a TCP connection, and
// the digital receipt of a sale (`recibo_digital.h`), which the sales
// screen and the sale's recording write. `dia_tarifa.h` holds the day type
// on `LblTarifa` and the tariff it leads to (`DameLaTarifaToca`), which the
// window's load and housekeeping timer work out and the entry's liquors read.
// In `mainwindow/`, `auditoria.h` holds the audit rows of till actions and
// `fin_dia.h` the transfer scheduling and the clock sync of the day's start and end.
// `salida_ventana.h` holds the exit key and the close-all step, and
// `temporizadores_ventana.h` the housekeeping, idle, camera, drawer and long-press
// timers; the idle timer reads the pointer's position from the forms host
// (`Screen::CursorPosition`, moved by every touch the browser door hands over).
// `teclas_ventana.h` holds the window's own keys, labels and small timers (key
// preview, article search, total key, reservations notice, drawer-watch
// switch, version key, parked-order counters, whose counts are
// `contadores_aparcados.h`); a form sees a key before its
// controls through `Form::OnKeyDown` and its activation through `OnActivate`.
// The start form's connection step and the shutdown form call them through
// slots (`ServiciosPasoInicio::SincronizaHoraServidor`,
// `ServiciosApagado::ProgramaEnvioDatos`).

// Registers the parts of the main window and appends to
// VentanaPrincipal::acopladores, in this order, the attachers of the
// station's panel (PanelEstacion), the tray icon (BandejaVentana) and the
// sales screen with its load (VentanaVentas); registers the ports of the
// sales screen. The program's composition root runs it once, in building
// order.
void InstalaVentanaVentas(Programa& p);

#endif  // ZOV_MAINWINDOW_INSTALACION_H_
