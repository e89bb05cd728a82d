/*
 * Replaces the printer list with a new one; the folder path is fixed here, so later changes to
 * carpeta_programa don't reach it.
 */
#include "mainwindow/impresoras_programa.h"

#include "core/programa.h"
#include "platform/page_printer_system.h"

void InstalaImpresorasSistema(Plataforma& plataforma) {
  platform::SystemPrinterOptions opciones;
  opciones.file_printer_folder = plataforma.carpeta_programa + "/impresoras";
  opciones.file_paper = platform::Paper{};
  opciones.cups = true;
  plataforma.impresoras = platform::NewSystemPrinterList(opciones);
}
