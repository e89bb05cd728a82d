#include "estacion_banco.h"

#include <filesystem>
#include <stdexcept>
#include <utility>

#include "app/instalacion.h"
#include "comun/base_datos_prueba.h"
#include "comun/programa_prueba.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "platform/clock.h"
#include "platform/page_printer_recording.h"
#include "platform/page_printer_system.h"
#include "salesrules/mesas_camareros.h"
#include "station/ciclo.h"
#include "station/ciclo_panel.h"
#include "station/grupos_plato.h"
#include "station/impresoras_lotes.h"

namespace fs = std::filesystem;

EstacionBanco::EstacionBanco(Impresora impresora, int64_t impresos)
    : impresora_(impresora), grabacion_(std::make_shared<platform::PrinterRecording>()) {
  fs::create_directories(carpeta_.ruta() + "/unidades");
  fs::create_directories(carpeta_.ruta() + "/servidor");
  fs::copy_file(CatalogoConImpresos(impresos), Catalogo());
  Plataforma plataforma =
      PlataformaPrueba(carpeta_.ruta(), carpeta_.ruta(),
                       std::make_unique<platform::VirtualClock>(
                           platform::DateTime::FromCivil(2026, 12, 15, 10, 30, 0)));
  if (impresora_ == Impresora::kFicheros) {
    fs::create_directories(CarpetaImpresora());
    platform::SystemPrinterOptions opciones;
    opciones.file_printer_folder = carpeta_.ruta() + "/impresoras";
    // The computer's own print server is left out, as in the printer
    // tests: what it costs differs from one computer to the next.
    opciones.cups = false;
    plataforma.impresoras = platform::NewSystemPrinterList(opciones);
  } else {
    grabacion_->AddPrinter("COCINA");
    plataforma.impresoras = platform::NewRecordingPrinterList(grabacion_);
  }
  programa_ = std::make_unique<Programa>(std::move(plataforma));
  Programa& programa = *programa_;
  InstalaPrograma(programa, kCapaPrueba);
  programa.Nucleo().EsSqlServer = true;
  ConectarBaseDatos(programa, CadenaServidorPrueba("ZUPBASE"));
  platform::Connection& c = DE(programa).Connection1();
  c.Execute(
      "INSERT INTO LugaresServicios (Codigo, Nombre, IvaIncluido) VALUES ('001', 'SALON', 1), "
      "('002', 'TERRAZA', 1)");
  c.Execute(
      "INSERT INTO DefMesas (nMesa, Codigo, Descripcion, Lugar) VALUES (1, 1, 'Mesa 1', '001'), "
      "(2, 2, 'Mesa 2', '001'), (12, 12, 'Mesa 12', '002'), (15, 15, 'Mesa 15', '002')");
  CargaMesas(programa);
  // The main window loads at its first use, and its load hands over to the
  // start-up's steps, which read the kitchen printers afresh: it is loaded
  // now, before they are set, as the program has it before its first cycle.
  ListaPanel(programa);
  programa.Parte<AjustesCocinaEstacion>().CocinaPerfil = 1;
  // Installed kitchen printers print on the page route, as the demo's:
  // without it every slip would go to a raw spooler queue COCINA, which
  // neither printer list has, and nothing would print.
  programa.Parte<AjustesImpresion>().CocinaWindows = true;
  LoteImpresora lote;
  lote.Codigo = "COCINA";
  lote.Impresora = "COCINA";
  lote.Grupo = 1;
  programa.Parte<ImpresorasLotes>().Lista = {lote};
  programa.Parte<GruposPlatoDatos>().GruposPlato = {{"1", "PRIMEROS", "0"}};
  cargador_ = std::make_unique<ConexionCatalogo>(Catalogo());
  base_ = cargador_->Entero("SELECT max(Id) FROM avisococina");
  pedido_ = impresos / kLineasPorPedido + 1;
}

EstacionBanco::~EstacionBanco() = default;

std::string EstacionBanco::Catalogo() const { return carpeta_.ruta() + "/servidor/ZUPBASE.sqlite"; }

std::string EstacionBanco::CarpetaImpresora() const {
  return carpeta_.ruta() + "/impresoras/COCINA";
}

int64_t EstacionBanco::NuevaRonda() {
  cargador_->Ejecuta("DELETE FROM avisococina WHERE Id > " + std::to_string(base_));
  cargador_->Ejecuta(InsertaAvisos(kAvisosPorCiclo, pedido_, false));
  pedido_ += kAvisosPorCiclo / kLineasPorPedido;
  if (impresora_ == Impresora::kFicheros) {
    for (const auto& e : fs::directory_iterator(CarpetaImpresora())) fs::remove(e.path());
  }
  // What the recording printer kept of earlier rounds is no part of this
  // one's work: a printer forgets the slips it printed.
  grabacion_->Forget();
  documentos_previos_ = grabacion_->documents().size();
  VaciaRegistro();
  return cargador_->Entero("SELECT min(Id) FROM avisococina WHERE Id > " + std::to_string(base_)) -
         1;
}

bool EstacionBanco::RondaTerminada() {
  if (cargador_->Entero("SELECT count(*) FROM avisococina WHERE Impreso = 0") != 0) return false;
  size_t comandas = 0;
  if (impresora_ == Impresora::kFicheros) {
    for (const auto& e : fs::directory_iterator(CarpetaImpresora())) {
      if (e.path().extension() == ".pdf") ++comandas;
    }
  } else {
    comandas = grabacion_->documents().size() - documentos_previos_;
  }
  return comandas == kAvisosPorCiclo / kLineasPorPedido;
}

void EstacionBanco::DevuelvePendientes() {
  cargador_->Ejecuta("UPDATE avisococina SET Impreso = 0 WHERE Id > " + std::to_string(base_));
  VaciaRegistro();
}

void EstacionBanco::VaciaRegistro() {
  // No other connection is open now: the program closes its own at the
  // end of every cycle.
  cargador_->Ejecuta("PRAGMA wal_checkpoint(TRUNCATE)");
}

std::vector<platform::PrintedDocument> EstacionBanco::Comandas() const {
  const auto& todos = grabacion_->documents();
  return {todos.begin() + static_cast<std::ptrdiff_t>(documentos_previos_), todos.end()};
}

const std::vector<platform::PrintedDocument>& ComandasDeReferencia() {
  static const std::vector<platform::PrintedDocument> comandas = [] {
    EstacionBanco estacion(Impresora::kGrabacion, 0);
    estacion.NuevaRonda();
    CicloEstacion(estacion.p());
    if (!estacion.RondaTerminada()) throw std::runtime_error("the reference cycle left work");
    return estacion.Comandas();
  }();
  return comandas;
}
