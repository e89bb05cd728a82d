#ifndef ZOV_TESTS_STATION_COMANDA_PRUEBA_H_
#define ZOV_TESTS_STATION_COMANDA_PRUEBA_H_

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "comun/programa_prueba.h"
#include "platform/page_printer_recording.h"
#include "station/comanda.h"
#include "station/datos_ciclo_prueba.h"
#include "station/grupos_plato.h"
#include "station/lotes.h"

// The slip's two rules.
inline constexpr char kSubrayado[] = "_______________________________________";
inline constexpr char kAsteriscos[] = "***************************************";

// A program whose kitchen printer "COCINA" (an 80 mm roll, real font
// metrics) records what the slips print, with two course types: "1"
// PRIMEROS and "2" SEGUNDOS.
class ComandaPrueba : public ::testing::Test {
 protected:
  ComandaPrueba()
      : grabacion_(std::make_shared<platform::PrinterRecording>()),
        impresora_(platform::NewRecordingPagePrinter(grabacion_, "COCINA")) {
    p().Parte<GruposPlatoDatos>().GruposPlato = {{"1", "PRIMEROS", "0"}, {"2", "SEGUNDOS", "0"}};
  }

  Programa& p() { return prueba_.p(); }
  platform::PagePrinter& impresora() { return *impresora_; }
  platform::PrinterRecording& grabacion() { return *grabacion_; }
  const std::shared_ptr<platform::PrinterRecording>& grabacion_compartida() { return grabacion_; }

  ResultadoComanda Imprime(const PedidoLote& pedido, int16_t espacio_cab = 0,
                           int16_t espacio_pie = 0) {
    return ImprimirCocinaPantallaPruebas(p(), DatosComandaDe(p()), *impresora_, espacio_cab,
                                         espacio_pie, "COCINA", pedido);
  }

  // The texts and rules of every slip, as the recording describes them
  // ("text x,y FONT size [bold] \"...\"", "line x1,y1-x2,y2 colour").
  std::vector<std::string> Dibujo() const {
    std::vector<std::string> dibujo;
    for (const std::string& linea : grabacion_->Described()) {
      if (linea.rfind("text ", 0) == 0 || linea.rfind("line ", 0) == 0) dibujo.push_back(linea);
    }
    return dibujo;
  }

  // The texts of the documents the printer took, in order.
  std::vector<std::string> Textos() const {
    std::vector<std::string> textos;
    for (const auto& documento : grabacion_->documents()) {
      for (const std::string& texto : documento.Texts()) textos.push_back(texto);
    }
    return textos;
  }

  // The texts printed between the rule of underscores and the rule of
  // asterisks (the change blocks), or after the asterisks (the lines
  // without a course).
  std::vector<std::string> TextosEntreReglas() const { return Tramo(kSubrayado, kAsteriscos); }
  std::vector<std::string> TextosTrasAsteriscos() const { return Tramo(kAsteriscos, "-"); }

  std::string Log() { return prueba_.TextoLog(); }

 private:
  std::vector<std::string> Tramo(const std::string& desde, const std::string& hasta) const {
    std::vector<std::string> tramo;
    bool dentro = false;
    for (const std::string& texto : Textos()) {
      if (texto == desde) {
        dentro = true;
      } else if (texto == hasta) {
        dentro = false;
      } else if (dentro) {
        tramo.push_back(texto);
      }
    }
    return tramo;
  }

  ProgramaPrueba prueba_;
  std::shared_ptr<platform::PrinterRecording> grabacion_;
  std::unique_ptr<platform::PagePrinter> impresora_;
};

// A number as the recording describes it: two decimals at most, without
// trailing zeros.
inline std::string Numero(double valor) {
  char texto[64];
  std::snprintf(texto, sizeof texto, "%.2f", valor);
  std::string numero = texto;
  while (numero.back() == '0') numero.pop_back();
  if (numero.back() == '.') numero.pop_back();
  return numero;
}

// A pending line of a notice: a plain new line unless told otherwise.
inline LineaLote Linea(int64_t id, double cantidad, const std::string& descripcion,
                       const std::string& grupo = "1", const std::string& tipo = "0",
                       int64_t estado = 0) {
  LineaLote linea;
  linea.Id = id;
  linea.Cantidad = cantidad;
  linea.Descripcion = descripcion;
  linea.Grupo = grupo;
  linea.TIPOORDEN = tipo;
  linea.Estado = estado;
  linea.EstadoGuardado = estado;
  return linea;
}

// Order 340 of table 12 on the terrace, 2 diners, waiter Ana, last notice
// at 10:00.
inline PedidoLote Pedido(std::vector<LineaLote> lineas) {
  PedidoLote pedido;
  pedido.NumeroPedido = 340;
  pedido.Comensales = 2;
  pedido.FechaHora = platform::DateTime::FromCivil(2026, 12, 15, 10, 0, 0);
  pedido.NMesa = "12";
  pedido.DescripcionMesa = "Mesa 12";
  pedido.DescripcionLugar = "Terraza";
  pedido.Operador = "Ana";
  pedido.Lineas = std::move(lineas);
  return pedido;
}

#endif  // ZOV_TESTS_STATION_COMANDA_PRUEBA_H_
