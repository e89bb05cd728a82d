/*
 * Builds the port with a default DameLaTarifaToca that ignores its five text arguments and answers
 * the session's TarifaElegida, read at each call, as text.
 */
#include "mainwindow/puerto_entrada.h"

#include <string>

#include "core/programa.h"
#include "data/sesion_venta.h"

PuertoEntrada::PuertoEntrada(Programa& p)
    : DameLaTarifaToca("DameLaTarifaToca", "entry",
                       [&p](const std::string&, const std::string&, const std::string&,
                            const std::string&, const std::string&) {
                         return std::to_string(p.Parte<SesionVenta>().TarifaElegida());
                       }) {}
