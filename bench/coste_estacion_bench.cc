// The print station's own cost, as the real binary runs it, in one run:
//
// - a close order (OrdenesImpresion type 2) carried by a whole station
//   cycle, one order per cycle, Connection1 given up between the cycles as
//   the cycle leaves it, so that each cycle opens the catalog again;
// - the sales screen's collection from "Cobrar" on FrmCobro (the click the
//   web door hands the form) to its ticket in the printer's file, reaching
//   the catalog as a cycle left it;
// - an idle cycle (no notice, no order): its processor time, after a cycle
//   (ocioso_cpu_us_*) and after another till wrote a row, so that the
//   catalog changed since the last look (ocioso_tras_escritura_cpu_us_*).
//
// Each road is set against its bare work, written with plain SQLite calls
// on a handle opened for it as the cycle opens its own (opened, its schema
// read, used, closed, all timed; razon_cierre_abierto_* sets the close
// against the same work on a handle open before it, and the collection is
// set against that, finding the screen's open): the same rows the road wrote (the sale's
// header and lines read back untimed and inserted again under another code
// with bound values), the document's counter, its owed print, the road's
// own updates and deletes, one transaction at the catalog's own sync, and
// a ticket of the same length published durably (synced, renamed, its
// folder synced). Both sizes of the day in the same run, in turn: an empty
// one, and one holding a year of earlier sales, done orders and tickets.
// Goals: razon_cierre_* within 1.8, razon_cobro_* within 1.5, both plano_*
// (the year over the empty day) flat, and the idle cycle a tenth of what it
// cost when this benchmark was written (0.9 to 1.6 ms of processor time on
// two cores of the machine it was written on, most of it the schema a new
// handle parses). sentencias_* counts what a close, a collection and an
// idle cycle give the catalog.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <time.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogo_banco.h"
#include "cobro/caja_cobro_prueba.h"
#include "cobro/cobro_parcial.h"
#include "cobro/formularios_cobro.h"
#include "comun/carpeta_temporal.h"
#include "comun/mesa_en_pantalla.h"
#include "config/ajustes_locales.h"
#include "masterdata/esquema_articulos_mesas.h"
#include "platform/screen.h"
#include "startup/inicio_estado.h"
#include "station/ciclo.h"
#include "ventas_del_dia.h"

namespace {

// A year of a till: 300 days of 150 sales.
constexpr int kVentasDelAno = 45'000;

double CpuUs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// A row's values, copied out of their statement.
using Fila = std::vector<sqlite3_value*>;

class Filas {
 public:
  Filas() = default;
  ~Filas() {
    for (Fila& f : filas_)
      for (sqlite3_value* v : f) sqlite3_value_free(v);
  }
  Filas(const Filas&) = delete;
  Filas& operator=(const Filas&) = delete;

  // The rows of the query, with `texto` bound to its only marker.
  void Lee(ConexionCatalogo& c, const std::string& sql, const std::string& texto) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(c.db(), sql.c_str(), -1, &s, nullptr) != SQLITE_OK) c.Falla(sql);
    sqlite3_bind_text(s, 1, texto.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(s) == SQLITE_ROW) {
      Fila f;
      for (int i = 0; i < sqlite3_column_count(s); ++i) {
        f.push_back(sqlite3_value_dup(sqlite3_column_value(s, i)));
      }
      filas_.push_back(std::move(f));
    }
    if (columnas_.empty()) {
      for (int i = 0; i < sqlite3_column_count(s); ++i)
        columnas_.push_back(sqlite3_column_name(s, i));
    }
    sqlite3_finalize(s);
  }
  const std::vector<Fila>& filas() const { return filas_; }
  // The position of the column, by its name as the query gave it.
  int Columna(const std::string& nombre) const {
    for (size_t i = 0; i < columnas_.size(); ++i)
      if (sqlite3_stricmp(columnas_[i].c_str(), nombre.c_str()) == 0) return static_cast<int>(i);
    throw std::runtime_error("no column " + nombre);
  }
  // "INSERT INTO tabla VALUES (?, ...)" for these rows.
  std::string Inserta(const std::string& tabla) const {
    std::string sql = "INSERT INTO " + tabla + " VALUES (";
    for (size_t i = 0; i < columnas_.size(); ++i) sql += i == 0 ? "?" : ", ?";
    return sql + ")";
  }

 private:
  std::vector<Fila> filas_;
  std::vector<std::string> columnas_;
};

// One statement of the bare work, prepared, bound, stepped and finalized.
class Crudo {
 public:
  explicit Crudo(sqlite3* db) : db_(db) {}
  void Corre(const std::string& sql, const Fila* fila = nullptr, int documento = -1,
             const std::string* copia = nullptr) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) Falla(sql);
    if (fila != nullptr) {
      for (size_t i = 0; i < fila->size(); ++i) {
        const int marca = static_cast<int>(i) + 1;
        if (static_cast<int>(i) == documento) {
          sqlite3_bind_text(s, marca, copia->c_str(), -1, SQLITE_STATIC);
        } else {
          sqlite3_bind_value(s, marca, (*fila)[i]);
        }
      }
    }
    const int rc = sqlite3_step(s);
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) Falla(sql);
  }

 private:
  [[noreturn]] void Falla(const std::string& sql) {
    throw std::runtime_error("bare work: " + sql + ": " + sqlite3_errmsg(db_));
  }
  sqlite3* db_;
};

// One till's catalog with a day of `ventas` earlier sales, done orders and
// tickets, carrying the three roads.
class DiaDeEstacion {
 public:
  explicit DiaDeEstacion(int ventas) {
    PreparaCajaCobro(m_);
    // The columns every start adds to a catalog that lacks them.
    ActualizarEsquemaArticulosMesas(m_.p());
    m_.p().Parte<AjustesVenta>().MesaDefecto = "15";
    m_.p().Parte<AjustesImpresion>().PuertoTicket = TicketsEnDisco::kImpresora;
    m_.p().Parte<VariablesArranque>().ImpresoraTicketDefecto = TicketsEnDisco::kImpresora;
    platform::ScriptedUser& user = m_.p().Pantalla().user();
    user.Whenever("FrmSeleccionLineasCobro", [](platform::Form& f) {
      dynamic_cast<FrmSeleccionLineasCobro&>(f).CmdAceptar.Click();
    });
    user.Whenever("FrmCobro", [this](platform::Form& f) {
      inicio_ = RelojBanco::now();
      dynamic_cast<FrmCobro&>(f).CmdAceptar.Click();
    });
    impresas_.LlenaDia(ventas);
    // A first close and a first collection, unmeasured: the close's sale is
    // the pattern of the day's earlier sales. Then one more of each and an
    // idle cycle, their statements counted, as every later one gives them.
    const std::string primero = Cierra(nullptr);
    Cobra(nullptr);
    Cierra(nullptr, &sentencias_cierre_);
    Cobra(nullptr, &sentencias_cobro_);
    Ocioso(false);
    m_.inst().Olvida();
    Ocioso(false);
    sentencias_ocioso_ = static_cast<int>(m_.inst().Sentencias().size());
    m_.inst().DejaDeAnotar();
    if (ventas > 0) {
      ConexionCatalogo c(m_.inst().Fichero());
      LlenaDiaDeVentas(c, primero, ventas);
      // The orders other tills asked for over the year, all done.
      c.Ejecuta(
          "BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
          std::to_string(ventas) +
          ") INSERT INTO ordenesimpresion (Nmesa, Impreso, Tipo, Caja, operador, Formapago, "
          "FormaPago1, FormaPago2, Tipodocumento, Lineas, Clientes) SELECT 1 + i % 20, 1, 2, 3, "
          "'1', 'CON', 'CON', '', 'T', '', '0' FROM n; COMMIT");
    }
    LlenaCarpetaDelDia(tickets_.ruta(), "antes-", ".txt", ventas);
  }

  int sentencias_cierre() const { return sentencias_cierre_; }
  int sentencias_cobro() const { return sentencias_cobro_; }
  int sentencias_ocioso() const { return sentencias_ocioso_; }

  // One close order of table 12 carried by a whole cycle; its milliseconds
  // in `ms`, the statements Connection1 was given in `sentencias` (while
  // they are kept); the document it recorded.
  std::string Cierra(double* ms, int* sentencias = nullptr) {
    m_.Abre("12", LineasDeLaVenta());
    // The screen moves on: the station never takes over the table on it.
    m_.Abre("15");
    m_.Sql(
        "insert into ordenesimpresion (Nmesa, Impreso, Tipo, Caja, operador, Formapago, "
        "FormaPago1, FormaPago2, Tipodocumento, Lineas, Clientes) values (12, 0, 2, 3, '1', "
        "'CON', 'CON', '', 'T', '', '7')");
    m_.ComoLaDejaLaEstacion();
    const std::string antes = m_.Valor("SELECT count(*) FROM VentasSinZeta");
    m_.inst().Olvida();
    const auto inicio = RelojBanco::now();
    CicloEstacion(m_.p());
    if (ms != nullptr) *ms = MsTranscurridos(inicio);
    if (sentencias != nullptr) *sentencias = static_cast<int>(m_.inst().Sentencias().size());
    Publicado();
    if (m_.Valor("select count(*) from ordenesimpresion where impreso = 0") != "0" ||
        m_.Valor("SELECT count(*) FROM VentasSinZeta") == antes) {
      throw FalloConRegistro("the close order recorded no sale:", m_.Log());
    }
    return Ultima();
  }

  // One collection of table 12 from "Cobrar"; as Cierra.
  std::string Cobra(double* ms, int* sentencias = nullptr) {
    m_.Abre("12", LineasDeLaVenta());
    const std::string antes = m_.Valor("SELECT count(*) FROM VentasSinZeta");
    m_.inst().Olvida();
    inicio_ = RelojBanco::time_point();
    CmdParcial_Click(m_.p());
    // To the ticket out in the printer's folder: what the screen does
    // after it is the next road's.
    if (ms != nullptr) {
      *ms = std::chrono::duration<double, std::milli>(impresas_.Publicado() - inicio_).count();
    }
    if (sentencias != nullptr) *sentencias = static_cast<int>(m_.inst().Sentencias().size());
    Publicado();
    m_.ComoLaDejaLaEstacion();
    if (inicio_ == RelojBanco::time_point() || m_.inst().CuentaLineas("12") != 0 ||
        m_.Valor("SELECT count(*) FROM VentasSinZeta") == antes) {
      throw FalloConRegistro("the collection recorded no sale:", m_.Log());
    }
    m_.ComoLaDejaLaEstacion();
    // The screen returns to its table, as it is left after a collection.
    m_.Abre("15");
    return Ultima();
  }

  // The processor time of one cycle with nothing to do, in microseconds.
  // With `tras_escritura`, another till has written a row first, so the
  // cycle finds the catalog changed since its last look.
  double Ocioso(bool tras_escritura) {
    m_.ComoLaDejaLaEstacion();
    if (tras_escritura) {
      ConexionCatalogo otra(m_.inst().Fichero());
      sqlite3_db_config(otra.db(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      otra.Ejecuta("UPDATE ContadorDocumentos SET Numero = Numero WHERE codigo = 'BL'");
    }
    const double antes = CpuUs();
    CicloEstacion(m_.p());
    return CpuUs() - antes;
  }

  // The bare work of the road that recorded `documento`, with `propias`
  // its own statements; milliseconds. The table's lines it deletes are
  // stored again beforehand, untimed. With `abre`, the handle's opening and
  // its schema's reading are timed, as a cycle opens the catalog; without,
  // the handle is open and its schema read before, as the collection finds
  // the screen's.
  double Limite(const std::string& documento, const std::vector<std::string>& propias, bool abre) {
    const std::string copia = "TL" + std::to_string(++copias_);
    for (const LineaPedido& linea : LineasDeLaVenta()) m_.Guarda("99", linea);
    m_.ComoLaDejaLaEstacion();
    Filas cabecera;
    Filas lineas;
    {
      ConexionCatalogo c(m_.inst().Fichero());
      cabecera.Lee(c, "SELECT * FROM VentasSinZeta WHERE Documento = ?", documento);
      lineas.Lee(c, "SELECT * FROM LineasVentasSinZeta WHERE Documento = ?", documento);
    }
    if (cabecera.filas().size() != 1 || lineas.filas().empty()) {
      throw std::runtime_error("no sale " + documento + " to copy");
    }
    const int doc_cabecera = cabecera.Columna("Documento");
    const int doc_lineas = lineas.Columna("Documento");
    auto inicio = RelojBanco::now();
    {
      ConexionCatalogo c(m_.inst().Fichero());
      // Closed as a plain handle closes, as the cycle closes its own: the
      // last handle on the catalog checkpoints its log. (Timed only where
      // the handle is opened for the work.)
      Crudo crudo(c.db());
      if (!abre) {
        crudo.Corre("SELECT count(*) FROM sqlite_master");
        inicio = RelojBanco::now();
      }
      crudo.Corre("BEGIN IMMEDIATE");
      // The number taken under the tills' lock: the lock's row taken and
      // freed, the counter's row stored.
      crudo.Corre("UPDATE ContadorDocumentos SET Numero = Numero WHERE codigo = 'BL'");
      crudo.Corre("UPDATE ContadorDocumentos SET Numero = Numero + 1 WHERE codigo = 'TA'");
      crudo.Corre("UPDATE ContadorDocumentos SET Numero = Numero WHERE codigo = 'BL'");
      crudo.Corre(cabecera.Inserta("VentasSinZeta"), &cabecera.filas()[0], doc_cabecera, &copia);
      const std::string inserta = lineas.Inserta("LineasVentasSinZeta");
      for (const Fila& f : lineas.filas()) crudo.Corre(inserta, &f, doc_lineas, &copia);
      crudo.Corre("INSERT INTO ImpresionesPendientes (Documento, Puesto, Fecha) VALUES ('" + copia +
                  "', 'limite', '2026-01-01 00:00:00')");
      for (const std::string& sql : propias) crudo.Corre(sql);
      crudo.Corre(
          "UPDATE DefMesas SET Impreso = 0, Norden = '0', MesaAbierta = 0 WHERE nMesa = 12");
      crudo.Corre("COMMIT");
      PublicaTicket(tickets_.ruta(), copias_, bytes_ticket_);
      // The owed print forgotten once the ticket is out, without waiting
      // for the disk, as the program forgets it.
      crudo.Corre("PRAGMA synchronous = NORMAL");
      crudo.Corre("DELETE FROM ImpresionesPendientes WHERE Documento = '" + copia +
                  "' AND Puesto = 'limite'");
      // The collection leaves its handle open; the cycle closes its own.
      if (!abre) return MsTranscurridos(inicio);
    }
    return MsTranscurridos(inicio);
  }

 private:
  void Publicado() {
    try {
      bytes_ticket_ = impresas_.Nuevo();
    } catch (const std::runtime_error& e) {
      throw FalloConRegistro(e.what(), m_.Log());
    }
  }
  std::string Ultima() {
    const std::string documento =
        m_.Valor("SELECT max(Documento) FROM VentasSinZeta WHERE Documento LIKE 'TA%'");
    m_.ComoLaDejaLaEstacion();
    return documento;
  }

  MesaEnPantalla m_;
  TicketsEnDisco impresas_{m_.p()};
  size_t bytes_ticket_ = 0;
  CarpetaTemporal tickets_{"zov_banco_tickets_"};
  RelojBanco::time_point inicio_;
  int copias_ = 0;
  int sentencias_cierre_ = 0;
  int sentencias_cobro_ = 0;
  int sentencias_ocioso_ = 0;
};

void BM_CosteEstacion(benchmark::State& state) {
  try {
    constexpr int kDias[] = {0, kVentasDelAno};
    const char* const kNombres[] = {"vacio", "ano"};
    DiaDeEstacion vacio(kDias[0]);
    DiaDeEstacion ano(kDias[1]);
    DiaDeEstacion* dias[] = {&vacio, &ano};
    std::vector<double> cierres[2], limites_cierre[2], limites_cierre_abierto[2], cobros[2],
        limites_cobro[2], ociosos[2], ociosos_tras_escritura[2];
    const std::vector<std::string> propias_cierre = {
        "UPDATE ordenesimpresion SET Impreso = 1 WHERE nlinea = (SELECT max(nlinea) FROM "
        "ordenesimpresion)",
        "DELETE FROM mesas WHERE nmesa = '99'"};
    const std::vector<std::string> propias_cobro = {"DELETE FROM mesas WHERE nmesa = '99'"};
    for (auto _ : state) {
      double total = 0;
      for (int i = 0; i < 2; ++i) {
        DiaDeEstacion& dia = *dias[i];
        double ms = 0;
        const std::string cerrado = dia.Cierra(&ms);
        cierres[i].push_back(ms);
        total += ms;
        limites_cierre[i].push_back(dia.Limite(cerrado, propias_cierre, true));
        limites_cierre_abierto[i].push_back(dia.Limite(cerrado, propias_cierre, false));
        const std::string cobrado = dia.Cobra(&ms);
        cobros[i].push_back(ms);
        total += ms;
        limites_cobro[i].push_back(dia.Limite(cobrado, propias_cobro, false));
        // The catalog as the bare work left it read once, then an idle
        // cycle after another till's write, and one after nothing.
        dia.Ocioso(false);
        ociosos_tras_escritura[i].push_back(dia.Ocioso(true));
        ociosos[i].push_back(dia.Ocioso(false));
      }
      state.SetIterationTime(total / 1000);
    }
    for (int i = 0; i < 2; ++i) {
      const std::string n = kNombres[i];
      state.counters["cierre_ms_" + n] = Mediana(cierres[i]);
      state.counters["cierre_limite_ms_" + n] = Mediana(limites_cierre[i]);
      state.counters["razon_cierre_" + n] = Mediana(cierres[i]) / Mediana(limites_cierre[i]);
      // Against the bare work on a handle open before it: what the cycle
      // costs besides, its opening included.
      state.counters["razon_cierre_abierto_" + n] =
          Mediana(cierres[i]) / Mediana(limites_cierre_abierto[i]);
      state.counters["cobro_ms_" + n] = Mediana(cobros[i]);
      state.counters["cobro_limite_ms_" + n] = Mediana(limites_cobro[i]);
      state.counters["razon_cobro_" + n] = Mediana(cobros[i]) / Mediana(limites_cobro[i]);
      state.counters["ocioso_cpu_us_" + n] = Mediana(ociosos[i]);
      state.counters["ocioso_tras_escritura_cpu_us_" + n] = Mediana(ociosos_tras_escritura[i]);
    }
    state.counters["plano_cierre"] = Mediana(cierres[1]) / Mediana(cierres[0]);
    state.counters["plano_cobro"] = Mediana(cobros[1]) / Mediana(cobros[0]);
    state.counters["sentencias_cierre"] = vacio.sentencias_cierre();
    state.counters["sentencias_cobro"] = vacio.sentencias_cobro();
    state.counters["sentencias_ocioso"] = vacio.sentencias_ocioso();
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}
BENCHMARK(BM_CosteEstacion)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace
