#ifndef ZOV_TESTS_STATION_ESTACION_PRUEBA_H_
#define ZOV_TESTS_STATION_ESTACION_PRUEBA_H_

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "data/entorno_datos.h"
#include "masterdata/maestros_prueba.h"
#include "platform/datetime.h"
#include "platform/variant.h"
#include "salesrules/mesas_camareros.h"
#include "station/impresoras_lotes.h"

// The values of one kitchen notice as a sales station writes it: a plain
// new line of order 340 for table 12, place COCINA, pending, written at
// 10:00 of the test day (the test clock starts at 10:30 on Tuesday
// 15/12/2026). Fields left Empty are not written.
struct AvisoPrueba {
  platform::Variant NMesa = 12;
  platform::Variant Descripcion = "Ensalada";
  platform::Variant Cantidad = 2.0;
  platform::Variant Grupo = "1";
  platform::Variant LugarPreparacion = "COCINA";
  platform::Variant Operador = "Ana";
  platform::Variant FechaHora = platform::DateTime::FromCivil(2026, 12, 15, 10, 0, 0);
  platform::Variant TipoArticulo = "N";
  platform::Variant DescripcionMesa = "Mesa 12";
  platform::Variant DescripcionLugar = "TERRAZA";
  platform::Variant TIPOORDEN = 0;
  platform::Variant NLineaActualizar = 0;
  platform::Variant NumeroPedido = 340.0;
  platform::Variant Estado = 0;
  platform::Variant Comensales = 2;
  platform::Variant Codigo = "ENS";
  platform::Variant Impreso = false;
  platform::Variant Calificador1 = "";
  platform::Variant ArticulosPonerExtras = "";
};

// A test program on the installation's schema (the embedded server, or a
// Jet file for the Access form) with the demo's three zones: SALON (tables
// 1 and 2), TERRAZA (12 and 15) and BARRA (16), loaded in the tables cache.
class EstacionPrueba : public BaseMaestros {
 public:
  explicit EstacionPrueba(bool sql_server = true) : BaseMaestros(sql_server) {
    Ejecuta(
        "INSERT INTO LugaresServicios (Codigo, Nombre, IvaIncluido) VALUES ('001', 'SALON', 1), "
        "('002', 'TERRAZA', 1), ('003', 'BARRA', 1)");
    for (auto [mesa, lugar] : std::vector<std::pair<int, const char*>>{
             {1, "001"}, {2, "001"}, {12, "002"}, {15, "002"}, {16, "003"}}) {
      Ejecuta("INSERT INTO DefMesas (nMesa, Codigo, Descripcion, Lugar) VALUES (?, ?, ?, ?)",
              {mesa, mesa, "Mesa " + std::to_string(mesa), lugar});
    }
    CargaMesas(p());
    p().Parte<AjustesCocinaEstacion>().CocinaPerfil = 1;
    // Installed kitchen printers print on the page route, as the demo's.
    p().Parte<AjustesImpresion>().CocinaWindows = true;
  }

  // Inserts the notice; returns its Id.
  int32_t InsertaAviso(const AvisoPrueba& a = {}) {
    const std::vector<std::pair<const char*, const platform::Variant*>> campos = {
        {"NMesa", &a.NMesa},
        {"Descripcion", &a.Descripcion},
        {"Cantidad", &a.Cantidad},
        {"Grupo", &a.Grupo},
        {"LugarPreparacion", &a.LugarPreparacion},
        {"Operador", &a.Operador},
        {"FechaHora", &a.FechaHora},
        {"TipoArticulo", &a.TipoArticulo},
        {"DescripcionMesa", &a.DescripcionMesa},
        {"DescripcionLugar", &a.DescripcionLugar},
        {"TIPOORDEN", &a.TIPOORDEN},
        {"NLineaActualizar", &a.NLineaActualizar},
        {"NumeroPedido", &a.NumeroPedido},
        {"Estado", &a.Estado},
        {"Comensales", &a.Comensales},
        {"Codigo", &a.Codigo},
        {"Impreso", &a.Impreso},
        {"Calificador1", &a.Calificador1},
        {"ArticulosPonerExtras", &a.ArticulosPonerExtras}};
    std::string columnas, marcas;
    std::vector<platform::Variant> valores;
    for (const auto& [columna, valor] : campos) {
      if (valor->IsEmpty()) continue;
      columnas += (columnas.empty() ? "" : ", ") + std::string(columna);
      marcas += marcas.empty() ? "?" : ", ?";
      valores.push_back(*valor);
    }
    Ejecuta("INSERT INTO avisococina (" + columnas + ") VALUES (" + marcas + ")", valores);
    return std::stoi(Consulta("select max(Id) from avisococina")[0][0]);
  }

  // The row's impreso and estado, as "impreso/estado" ("1/0").
  std::string EstadoFila(int32_t id) {
    Filas filas =
        Consulta("select impreso, estado from avisococina where id = " + std::to_string(id));
    if (filas.empty()) return "sin fila";
    const std::string impreso = filas[0][0] == "True" || filas[0][0] == "1" ? "1" : "0";
    return impreso + "/" + filas[0][1];
  }

  // Sets the kitchen printers: each (place, profile), printed under the
  // place's name.
  void Impresoras(const std::vector<std::pair<std::string, int16_t>>& impresoras) {
    auto& lista = p().Parte<ImpresorasLotes>().Lista;
    lista.clear();
    for (const auto& [codigo, grupo] : impresoras) {
      LoteImpresora lote;
      lote.Codigo = codigo;
      lote.Impresora = codigo;
      lote.Grupo = grupo;
      lista.push_back(lote);
    }
    if (lista.empty()) lista.emplace_back();
  }

  LoteImpresora& Impresora(size_t i) { return p().Parte<ImpresorasLotes>().Lista.at(i); }

  // The Ids of every line in printer i's batch, order by order.
  std::vector<int32_t> IdsEnLote(size_t i) {
    std::vector<int32_t> ids;
    for (const PedidoLote& pedido : Impresora(i).Pedidos) {
      for (const LineaLote& linea : pedido.Lineas) ids.push_back(linea.Id);
    }
    return ids;
  }
};

#endif  // ZOV_TESTS_STATION_ESTACION_PRUEBA_H_
