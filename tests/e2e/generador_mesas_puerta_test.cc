// Tables drawn from seeds and played on the real program through its web
// door: each opened from the list plan, its lines typed by their codes
// under the waiters chosen on the waiter key and changed on the line
// editor (quantity, a price typed for the line, a line discount, an
// invitation, the drinks' voucher card), the customer's discount and the
// place's prices without VAT put on its header as another terminal does.
// Each is collected by one road in turn: the whole table in cash through
// the partial-collection key, cash and card, two goes, two to four equal
// parts, another till's close order for one to four customers of any
// amounts (a discounted table's too), an invoice to the demo's customer,
// a sale printed again by the repeat key, a sale taken back and collected
// again, a share of equal parts taken back and collected again, and (with customers' orders on) a
// customer's table whose last order is then brought back and collected. After each: the table holds
// what the keys made; the recorded documents add up to the cent (each to
// its lines, each split to its payments; together to the table per rate
// and per line, or, collected in goes, each go to its own lines less its
// discount; the shares of a split to the table, without VAT each with its
// share of the table's VAT); each line credits the waiter who typed it;
// each printed ticket shows its document's total and breakdown and prints
// as often as its road prints it, an invoice's page its total; a sale
// taken back is cancelled and sold again at what it cost, a share taken
// back too, a last order
// costs what the order did; the table is empty and free. A failing table
// prints its seed, which ZOV_SEMILLA runs alone; ZOV_MESAS and
// ZOV_MESAS_DESDE draw a long run (README, "Tables drawn from seeds").

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cobro/generador_mesas.h"
#include "cobro/generador_mesas_invariantes.h"
#include "core/dinero.h"
#include "core/formato.h"
#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

// A quantity or an amount as SQL reads it.
std::string Cifra(double valor) {
  char texto[40];
  std::snprintf(texto, sizeof texto, "%.10g", valor);
  return texto;
}

Centimos CentimosDe(const std::string& campo) {
  return campo.empty() ? 0 : ACentimos(std::stod(campo));
}

// What the test's installation adds to the demo: customers for the close
// orders' documents on account, 21 % articles, the editor's voucher and
// discount keys and, with `pedidos`, the customers' orders.
void PreparaInstalacion(InstalacionReal& inst, bool pedidos) {
  inst.Sql(
      "INSERT INTO Clientes (CodInterno, Nombre) VALUES ('0003', 'Cliente 3'), ('0004', 'Cliente "
      "4'), ('0005', 'Cliente 5'), ('0006', 'Cliente 6')");
  // The customers' orders, on table 999.
  if (pedidos) {
    inst.Sql(
        "DELETE FROM Parametros WHERE Codigo = 'PEDIDOS'; INSERT INTO Parametros (Codigo, "
        "Descripcion, Valor) VALUES ('PEDIDOS', 'Pedidos', 'S')");
    ParametroLocal(inst, "PEDIDOS_MESA", "999");
  }
  // The wine, the coffee and the flan at 21 % beside the demo's 10 %.
  inst.Sql("UPDATE MaestroArticulos SET IVAarticulo = 21 WHERE Codigo IN ('402', '404', '302')");
  // The line editor's voucher key and line discount.
  inst.Sql(
      "INSERT OR REPLACE INTO Parametros (Codigo, Descripcion, Valor) VALUES ('USO_BONOS', 'Uso "
      "de bonos', 'S'), ('DESCUENTOLINEA', 'Descuento por linea', 'S')");
}

// The demo's articles a table is typed from, each once on a table (its
// lines are told apart by their codes): all but the main courses that ask
// how they are done. The drinks, of the family a voucher card covers,
// take a voucher.
const std::vector<std::string> kArticulosDemo = {"101", "102", "103", "201", "301",
                                                 "302", "401", "402", "403", "404"};
// The voucher card of the demo's drinks, and the waiters the screen's
// waiter key offers, with their codes.
constexpr char kBonoBebidas[] = "7002";
const std::vector<std::pair<std::string, std::string>> kCamareros = {
    {"ANA", "1"}, {"LUIS", "2"}, {"MARTA", "3"}, {"PABLO", "4"}};

constexpr char kEditor[] = "FrmModificarLinea";
constexpr char kTeclado[] = "FrmTecladoNumerico";
constexpr char kBono[] = "FrmBuscaCodigoBono";
constexpr char kElegirCamarero[] = "FrmCamareroGrafico";

// A line as the screen must hold it after the keys that made it: its
// quantity, unit price and amount, the mark in front of its description,
// the waiter who typed it, and the uses of the voucher card it spent.
struct LineaTecleada {
  std::string codigo;
  double cantidad = 1;
  double unidad = 0;
  Centimos importe = 0;
  std::string marca;
  std::string camarero;
  int usos = 0;
};

// "12,34" of cents, as the keypad types it.
std::string Tecleado(Centimos c) {
  char texto[32];
  std::snprintf(texto, sizeof texto, "%lld,%02lld", static_cast<long long>(c / 100),
                static_cast<long long>(c % 100));
  return texto;
}

// The keypad's keys for `texto` (digits and a comma), then its accept key.
Json TecleaEnTeclado(const std::string& texto) {
  Json teclas = Json::array();
  for (char c : texto) {
    if (c == ',') {
      teclas.push_back({{"form", kTeclado}, {"control", "CmdComa"}, {"event", "click"}});
    } else {
      teclas.push_back(
          {{"form", kTeclado}, {"control", "Numeros"}, {"index", c - '0'}, {"event", "click"}});
    }
  }
  teclas.push_back({{"form", kTeclado}, {"control", "Aceptarr"}, {"index", 0}, {"event", "click"}});
  return teclas;
}

// A waiter's hands on the sales screen: a free dining-room table opened
// from the plan, its lines typed by their codes under the waiters chosen
// on the waiter key, and changed on the line editor (quantity, typed
// price, line discount, invitation, a voucher card). Each step is checked
// against what the screen stores; what it could not drive goes to
// `fallos`.
class Mesero {
 public:
  // With customers' orders on, a waiter chosen takes the table's lines
  // typed before too.
  Mesero(InstalacionReal& inst, PuertaWeb& web, bool pedidos)
      : inst_(inst), web_(web), pedidos_(pedidos) {
    for (const std::vector<std::string>& f :
         FilasSql(inst.Sql("SELECT Codigo, PVP1 FROM MaestroArticulos"))) {
      if (f.size() >= 2 && !f[1].empty()) tarifa_[f[0]] = ACentimos(std::stod(f[1]));
    }
  }

  // Table `n` typed from `semilla`: its lines as the screen made them.
  std::vector<LineaTecleada> Teclea(int n, uint64_t semilla, std::vector<std::string>& fallos) {
    SemillaMesa r(semilla * 104729 + 11);
    std::vector<LineaTecleada> lineas;
    n_ = n;
    const Json tras =
        MesaDelPlano(web_, n <= 10 ? "SALON" : "TERRAZA", "Mesa " + std::to_string(n) + "\n");
    if (PuertaWeb::Visible(tras, kLista)) {
      fallos.push_back("la mesa " + std::to_string(n) + " no se abre desde el plano");
      return lineas;
    }
    std::vector<std::string> articulos = kArticulosDemo;
    const int cuantas = static_cast<int>(r.Entre(1, 6));
    for (int k = 0; k < cuantas; ++k) {
      // A waiter of the four now and then takes over the table's next lines.
      if (k == 0 || r.UnaDe(3)) {
        const auto& [nombre, codigo] = r.Uno(kCamareros);
        if (!EligeCamarero(nombre, fallos)) return lineas;
        camarero_ = codigo;
        if (pedidos_) {
          for (LineaTecleada& antes : lineas) antes.camarero = codigo;
        }
      }
      const size_t a = static_cast<size_t>(r.Entre(0, static_cast<int64_t>(articulos.size()) - 1));
      LineaTecleada l;
      l.codigo = articulos[a];
      articulos.erase(articulos.begin() + static_cast<long>(a));
      l.unidad = AEuros(tarifa_[l.codigo]);
      l.importe = tarifa_[l.codigo];
      l.camarero = camarero_;
      if (!TecleaLinea(l.codigo, lineas.size(), fallos)) return lineas;
      lineas.push_back(l);
    }
    // The line editor on some of them, each change checked as it is made.
    for (size_t k = 0; k < lineas.size(); ++k) {
      LineaTecleada& l = lineas[k];
      const int64_t cambio = r.Entre(1, 8);
      if (cambio == 1) {
        l.cantidad = static_cast<double>(r.Entre(2, 3));
        l.importe = ACentimos(l.cantidad * l.unidad);
        if (!Edita(k + 1, 2, std::to_string(static_cast<int>(l.cantidad)), fallos)) return lineas;
      } else if (cambio == 2) {
        // A price typed for the whole line, after a quantity of two.
        l.cantidad = 2;
        l.importe = ACentimos(l.cantidad * l.unidad);
        if (!Edita(k + 1, 2, "2", fallos)) return lineas;
        l.importe = r.Entre(50, 4000);
        l.unidad = AEuros(l.importe) / l.cantidad;
        if (!Edita(k + 1, 1, Tecleado(l.importe), fallos)) return lineas;
      } else if (cambio == 3) {
        const int porcentaje = static_cast<int>(r.Uno(std::vector<int64_t>{5, 10, 15, 50}));
        if (r.UnaDe(2)) {
          l.cantidad = 3;
          l.importe = ACentimos(l.cantidad * l.unidad);
          if (!Edita(k + 1, 2, "3", fallos)) return lineas;
        }
        // The unit price lowered, the amount its quantity's, in cents.
        l.unidad = l.unidad * (1 - porcentaje / 100.0);
        l.importe = ConDescuento(l.importe, porcentaje);
        l.marca = ".DTO." + std::to_string(porcentaje) + "% ";
        if (!Edita(k + 1, 10, std::to_string(porcentaje), fallos)) return lineas;
      } else if (cambio == 4) {
        l.importe = 0;
        l.marca = "Invita.";
        if (!Edita(k + 1, 6, "", fallos)) return lineas;
      } else if (cambio == 5 && l.codigo[0] == '4') {
        l.importe = 0;
        l.marca = ".BONO. ";
        l.usos = static_cast<int>(l.cantidad);
        if (!AplicaBono(k + 1, fallos)) return lineas;
      }
      if (!Cuadra(lineas, fallos)) return lineas;
    }
    // A table that charges nothing is no collection: one line more.
    Centimos suma = 0;
    for (const LineaTecleada& l : lineas) suma += l.importe;
    if (suma <= 0 && !articulos.empty()) {
      LineaTecleada l;
      l.codigo = articulos.front();
      l.unidad = AEuros(tarifa_[l.codigo]);
      l.importe = tarifa_[l.codigo];
      l.camarero = camarero_;
      if (!TecleaLinea(l.codigo, lineas.size(), fallos)) return lineas;
      lineas.push_back(l);
    }
    return lineas;
  }

 private:
  // The waiter key, and the waiter `nombre` touched on its choice.
  bool EligeCamarero(const std::string& nombre, std::vector<std::string>& fallos) {
    web_.Pulsa(kVentana, "CmdOperador");
    Json estado = web_.EsperaEstado(
        [](const Json& e) { return !PuertaWeb::Forma(e, kElegirCamarero).is_null(); }, seconds(20));
    if (PuertaWeb::Forma(estado, kElegirCamarero).is_null()) {
      fallos.push_back("la tecla de camarero no muestra los camareros");
      return false;
    }
    PulsaTeclaConTexto(web_, kElegirCamarero, "Nombres", nombre);
    estado = web_.EsperaEstado(
        [](const Json& e) { return PuertaWeb::Forma(e, kElegirCamarero).is_null(); }, seconds(20));
    if (!PuertaWeb::Forma(estado, kElegirCamarero).is_null()) {
      fallos.push_back("el camarero " + nombre + " no se elige");
      return false;
    }
    return true;
  }

  std::string Cuantas() {
    return inst_.Sql("SELECT count(*) FROM mesas WHERE NMESA = '" + std::to_string(n_) + "'");
  }

  bool TecleaLinea(const std::string& codigo, size_t antes, std::vector<std::string>& fallos) {
    web_.TecleaCodigo(codigo);
    if (!EsperaHasta([&] { return Cuantas() == std::to_string(antes + 1) + "\n"; }, seconds(20))) {
      fallos.push_back("el codigo " + codigo + " no graba su linea");
      return false;
    }
    return true;
  }

  // The grid's row `fila` touched, the editor's key `tecla`, and
  // `teclado` typed on the keypad it asks with (none: it asks nothing);
  // true once the editor has closed.
  bool Edita(size_t fila, int tecla, const std::string& teclado, std::vector<std::string>& fallos) {
    if (!AbreEditor(fila, fallos)) return false;
    web_.Pulsa(kEditor, "botonmodifica", tecla);
    if (!teclado.empty()) {
      const Json estado = web_.EsperaEstado(
          [](const Json& e) { return PuertaWeb::Visible(e, kTeclado); }, seconds(20));
      if (!PuertaWeb::Visible(estado, kTeclado)) {
        fallos.push_back("la tecla " + std::to_string(tecla) + " del editor no pide su numero");
        return false;
      }
      web_.Eventos(TecleaEnTeclado(teclado));
    }
    return EditorCerrado(fallos);
  }

  bool AbreEditor(size_t fila, std::vector<std::string>& fallos) {
    web_.Eventos(Json::array({{{"form", kVentana},
                               {"control", "Prueba"},
                               {"event", "gridclick"},
                               {"row", fila},
                               {"col", 1}}}));
    const Json estado = web_.EsperaEstado(
        [](const Json& e) { return PuertaWeb::Visible(e, kEditor); }, seconds(20));
    if (!PuertaWeb::Visible(estado, kEditor)) {
      fallos.push_back("la fila " + std::to_string(fila) + " no abre el editor");
      return false;
    }
    return true;
  }

  bool EditorCerrado(std::vector<std::string>& fallos) {
    const Json estado = web_.EsperaEstado(
        [](const Json& e) {
          return !PuertaWeb::Visible(e, kEditor) && !PuertaWeb::Visible(e, kTeclado) &&
                 !PuertaWeb::Visible(e, kBono);
        },
        seconds(20));
    if (PuertaWeb::Visible(estado, kEditor) || PuertaWeb::Visible(estado, kTeclado) ||
        PuertaWeb::Visible(estado, kBono)) {
      fallos.push_back("el editor no se cierra");
      return false;
    }
    return true;
  }

  // The voucher key on row `fila`: the drinks' card typed, checked and
  // applied. The card is topped up first, as its holder buys more uses.
  bool AplicaBono(size_t fila, std::vector<std::string>& fallos) {
    inst_.Sql(std::string("UPDATE Bonos SET Numero = 0 WHERE CodigoTarjeta = '") + kBonoBebidas +
              "'");
    if (!AbreEditor(fila, fallos)) return false;
    web_.Pulsa(kEditor, "botonmodifica", 9);
    Json estado =
        web_.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kBono); }, seconds(20));
    if (!PuertaWeb::Visible(estado, kBono)) {
      fallos.push_back("la tecla de bonos no abre los bonos");
      return false;
    }
    web_.Eventos(Json::array(
        {{{"form", kBono}, {"control", "Text1"}, {"event", "keys"}, {"text", kBonoBebidas}},
         {{"form", kBono}, {"control", "Boton1"}, {"event", "click"}}}));
    estado = web_.EsperaEstado(
        [](const Json& e) {
          return PuertaWeb::Control(PuertaWeb::Forma(e, kBono), "SonicClickUltra1")
              .value("visible", false);
        },
        seconds(20));
    if (!PuertaWeb::Control(PuertaWeb::Forma(estado, kBono), "SonicClickUltra1")
             .value("visible", false)) {
      fallos.push_back("el bono " + std::string(kBonoBebidas) + " no se puede aplicar: " +
                       PuertaWeb::Forma(estado, kBono).dump().substr(0, 1500));
      return false;
    }
    const int antes = Usos();
    web_.Pulsa(kBono, "SonicClickUltra1");
    if (!EditorCerrado(fallos)) return false;
    if (Usos() != antes + 1) {
      fallos.push_back("el bono gasta " + std::to_string(Usos() - antes) + " usos y no 1");
    }
    return true;
  }

  int Usos() {
    return std::stoi(inst_.Sql(std::string("SELECT Numero FROM Bonos WHERE CodigoTarjeta = '") +
                               kBonoBebidas + "'"));
  }

  // The table's rows against the lines as typed and changed.
  bool Cuadra(const std::vector<LineaTecleada>& lineas, std::vector<std::string>& fallos) {
    const std::vector<std::vector<std::string>> filas = FilasSql(inst_.Sql(
        "SELECT CODIGO, Cantidad, Precio, DESCRIPCION, Operador FROM mesas WHERE NMESA = '" +
        std::to_string(n_) + "' ORDER BY Nlinea"));
    bool bien = filas.size() == lineas.size();
    for (size_t k = 0; bien && k < filas.size(); ++k) {
      const LineaTecleada& l = lineas[k];
      bien = filas[k].size() >= 5 && filas[k][0] == l.codigo &&
             AMilesimas(std::stod(filas[k][1])) == AMilesimas(l.cantidad) &&
             CentimosDe(filas[k][2]) == l.importe && filas[k][3].rfind(l.marca, 0) == 0 &&
             filas[k][4] == l.camarero;
    }
    if (bien) return true;
    std::string esperado;
    for (const LineaTecleada& l : lineas) {
      esperado += "  " + l.codigo + " " + FormatoImporte(l.cantidad) + " " + Euros(l.importe) +
                  " \"" + l.marca + "\" camarero " + l.camarero + "\n";
    }
    fallos.push_back("la mesa guarda\n" +
                     inst_.Sql("SELECT CODIGO, Cantidad, Precio, DESCRIPCION, Operador FROM mesas "
                               "WHERE NMESA = '" +
                               std::to_string(n_) + "' ORDER BY Nlinea") +
                     "y se ha tecleado\n" + esperado);
    return false;
  }

  InstalacionReal& inst_;
  PuertaWeb& web_;
  bool pedidos_ = false;
  std::map<std::string, Centimos> tarifa_;
  int n_ = 0;
  std::string camarero_;
};

// The table as the screen left it, read back for the checks: its lines
// (code, description, quantity, prices, VAT, type and waiter), and the
// discount and VAT mode drawn for it.
MesaGenerada MesaLeida(InstalacionReal& inst, int n, uint64_t semilla, double descuento,
                       bool iva_incluido) {
  MesaGenerada mesa;
  mesa.semilla = semilla;
  mesa.descuento = descuento;
  mesa.iva_incluido = iva_incluido;
  for (const std::vector<std::string>& f : FilasSql(inst.Sql(
           "SELECT CODIGO, DESCRIPCION, Cantidad, Punitario, Precio, Ivaarticulo, TipoArticulo, "
           "Operador FROM mesas WHERE NMESA = '" +
           std::to_string(n) + "' ORDER BY Nlinea"))) {
    if (f.size() < 8) continue;
    LineaPedido l;
    l.Codigo = f[0];
    l.Descripcion = f[1];
    l.Cantidad = std::stod(f[2]);
    l.Punitario = std::stod(f[3]);
    l.Precio = std::stod(f[4]);
    l.IvaArticulo = std::stod(f[5]);
    l.TipoArticulo = f[6];
    l.Operador = f[7];
    mesa.lineas.push_back(l);
  }
  return mesa;
}

// What a collection left, read in one pass: the documents recorded after
// the row `desde` (in the order recorded, the tickets with their numbers)
// and the table's lines and open mark.
struct Lectura {
  std::vector<DocumentoRegistrado> docs;
  std::map<std::string, std::string> por_numero;
  std::string mesa;
  // Each recorded line's document, article and the waiter it credits.
  std::vector<std::vector<std::string>> camareros;
  // Where the next reading starts: the last document's row.
  std::string ultimo;
};

Lectura Lee(InstalacionReal& inst, int n, const std::string& desde) {
  const std::string nuevos = " WHERE rowid > " + (desde.empty() ? std::string("0") : desde);
  const std::vector<std::vector<std::string>> filas = FilasSql(inst.Sql(
      "SELECT 'V', Documento, Numero, FormaPago, Importe, Base, IVA, Importe1, Importe2, Tipo, "
      "rowid FROM VentasSinZeta" +
      nuevos +
      " ORDER BY rowid; SELECT 'L', Documento, codigoarticulo, Numerico, IvaArticulo, "
      "Operador FROM LineasVentasSinZeta WHERE Documento IN (SELECT Documento FROM VentasSinZeta" +
      nuevos +
      ")"
      " ORDER BY Documento, Linea; SELECT 'M', (SELECT count(*) FROM mesas WHERE NMESA = '" +
      std::to_string(n) +
      "'), (SELECT MesaAbierta FROM DefMesas WHERE nMesa = " + std::to_string(n) + ");"));
  Lectura l;
  std::map<std::string, size_t> indice;
  for (const std::vector<std::string>& f : filas) {
    if (f[0] == "V" && f.size() >= 11) {
      DocumentoRegistrado d;
      d.codigo = f[1];
      d.forma_pago = f[3];
      d.importe = CentimosDe(f[4]);
      d.base = CentimosDe(f[5]);
      d.iva = CentimosDe(f[6]);
      d.importe1 = CentimosDe(f[7]);
      d.importe2 = CentimosDe(f[8]);
      indice[d.codigo] = l.docs.size();
      // Tickets print their number; an invoice's is of another counter.
      if (f[9] == "T") l.por_numero[f[2]] = d.codigo;
      l.ultimo = f[10];
      l.docs.push_back(d);
    } else if (f[0] == "L" && f.size() >= 6 && indice.count(f[1]) != 0) {
      DocumentoRegistrado& d = l.docs[indice[f[1]]];
      l.camareros.push_back({f[1], f[2], f[5]});
      const Centimos importe = CentimosDe(f[3]);
      d.lineas += importe;
      const int tipo = static_cast<int>(std::lround(f[4].empty() ? 0 : std::stod(f[4])));
      if (d.por_tipo.count(tipo) == 0) d.tipos_en_orden.push_back(tipo);
      d.por_tipo[tipo] += importe;
      d.por_codigo[f[2]] += importe;
    } else if (f[0] == "M" && f.size() >= 3) {
      l.mesa = f[1] + " lineas, abierta " + f[2];
    }
  }
  return l;
}

// The number a printed ticket's document line carries ("Ticket: A/12"),
// without its leading zeros; "" on a job that is no sale's ticket.
std::string NumeroImpreso(const std::string& trabajo) {
  const std::string etiqueta = "Ticket: ";
  const size_t i = trabajo.find(etiqueta);
  if (i == std::string::npos) return "";
  size_t j = i + etiqueta.size();
  while (j < trabajo.size() && !std::isdigit(static_cast<unsigned char>(trabajo[j])) &&
         trabajo[j] != '\r' && trabajo[j] != '\n') {
    ++j;
  }
  size_t k = j;
  while (k < trabajo.size() && std::isdigit(static_cast<unsigned char>(trabajo[k]))) ++k;
  if (k == j) return "";
  return std::to_string(std::stoll(trabajo.substr(j, k - j)));
}

// The printed job as the ticket checks read it: without the printer's
// escapes (ESC and its one or two bytes), the lines' rows between the
// heading and the dashes under them, an invitation's row ("... 14,17
// Invita.") ending in the 0,00 it charges.
std::string TicketLegible(const std::string& trabajo) {
  std::string texto;
  for (size_t i = 0; i < trabajo.size(); ++i) {
    if (trabajo[i] != '\x1b') {
      texto += trabajo[i];
      continue;
    }
    const char orden = i + 1 < trabajo.size() ? trabajo[i + 1] : '\0';
    i += (orden == '!' || orden == 't' || orden == 'a' || orden == 'E' || orden == '-') ? 2 : 1;
  }
  // The dashes under the lines' heading are dropped, and those under the
  // lines end them, as the checks' reader knows a ticket's rows.
  const size_t cabecera = texto.find("Articulo");
  const std::string guiones = "\r\n-----";
  const size_t bajo_cabecera =
      cabecera == std::string::npos ? std::string::npos : texto.find(guiones, cabecera);
  if (bajo_cabecera != std::string::npos) {
    const size_t fin = texto.find("\r\n", bajo_cabecera + 2);
    const size_t bajo_lineas = texto.find(guiones, fin);
    if (bajo_lineas != std::string::npos) texto.replace(bajo_lineas + 2, 5, "_____");
    texto.erase(bajo_cabecera, fin - bajo_cabecera);
  }
  const std::string invita = "Invita.\r\n";
  for (size_t i = texto.find(invita); i != std::string::npos; i = texto.find(invita, i)) {
    texto.replace(i, invita.size() - 2, "0,00");
  }
  return texto;
}

// The documents of a split (equal parts, a close order's customers) as
// shares of the table: together they charge the table and, without VAT in
// the prices, its VAT, each its share of it by the amounts recorded; each
// one's lines add up to its base, its base and VAT to its amount.
void CuadraComoPartes(const MesaGenerada& mesa, const std::vector<DocumentoRegistrado>& docs,
                      std::vector<std::string>& fallos) {
  std::vector<Centimos> importes;
  Centimos iva = 0;
  for (const DocumentoRegistrado& d : docs) {
    importes.push_back(d.importe);
    iva += d.iva;
  }
  if (Suma(importes) != mesa.Cobro()) {
    fallos.push_back("las partes suman " + Euros(Suma(importes)) + " y la mesa cobra " +
                     Euros(mesa.Cobro()));
  }
  if (mesa.iva_incluido) return;
  const Centimos iva_mesa = mesa.Cobro() - mesa.Total();
  if (iva != iva_mesa) {
    fallos.push_back("el IVA de las partes suma " + Euros(iva) + " y el de la mesa " +
                     Euros(iva_mesa));
  }
  const std::vector<Centimos> cuotas = Reparte(iva_mesa, importes);
  for (size_t k = 0; k < docs.size(); ++k) {
    const DocumentoRegistrado& d = docs[k];
    if (d.iva != cuotas[k] || d.lineas != d.base || d.importe != d.base + d.iva) {
      fallos.push_back(d.codigo + ": sus lineas suman " + Euros(d.lineas) + ", su parte del IVA " +
                       Euros(cuotas[k]) + "; registra base " + Euros(d.base) + " IVA " +
                       Euros(d.iva) + " importe " + Euros(d.importe));
    }
  }
}

// The documents of a table collected in goes, each go the table's lines of
// `idas[g]` (by their order): each go's lines take the table's discount off
// their own whole, so each document's lines are that go's lines with it.
void CuadraCadaIda(const MesaGenerada& mesa, const std::vector<std::vector<int>>& idas,
                   const std::vector<DocumentoRegistrado>& docs, std::vector<std::string>& fallos) {
  const std::vector<Centimos> importes = mesa.Importes();
  for (size_t g = 0; g < idas.size() && g < docs.size(); ++g) {
    std::vector<Centimos> suyas;
    for (int i : idas[g]) suyas.push_back(importes[static_cast<size_t>(i)]);
    const std::vector<Centimos> netas = LineasConDescuento(suyas, mesa.descuento);
    std::map<std::string, Centimos> esperadas;
    for (size_t k = 0; k < idas[g].size(); ++k) {
      if (netas[k] != 0) esperadas[mesa.lineas[static_cast<size_t>(idas[g][k])].Codigo] += netas[k];
    }
    std::map<std::string, Centimos> registradas;
    for (const auto& [codigo, importe] : docs[g].por_codigo) {
      if (importe != 0) registradas[codigo] = importe;
    }
    if (registradas != esperadas) {
      std::string e, r;
      for (const auto& [codigo, importe] : esperadas) e += " " + codigo + ":" + Euros(importe);
      for (const auto& [codigo, importe] : registradas) r += " " + codigo + ":" + Euros(importe);
      fallos.push_back(docs[g].codigo + ": registra las lineas" + r + " y su vez" + e);
    }
  }
}

// The till's hands: a table made current and collected on the screen
// through the web door, or closed by another till through the queue. Each
// road adds to `fallos` what it could not drive.
class Cobrador {
 public:
  Cobrador(InstalacionReal& inst, PuertaWeb& web) : inst_(inst), web_(web) {}

  // The dining room's table `n` made current from the list plan, with the
  // lines written on it.
  bool AbreEnPantalla(int n, std::vector<std::string>& fallos) {
    const Json tras =
        MesaDelPlano(web_, n <= 10 ? "SALON" : "TERRAZA", "Mesa " + std::to_string(n) + "\n");
    if (PuertaWeb::Visible(tras, kLista)) {
      fallos.push_back("la mesa " + std::to_string(n) + " no se abre desde el plano");
      return false;
    }
    return true;
  }

  // The partial-collection key: the keys of `quita` dropped from the line
  // choice, `partes` parts, the payment key `forma`, `entregado` typed on
  // the keypad, then "Cobrar"; each form's touches in one request. It
  // returns once the go's documents are recorded (the sale is written
  // after the payment form is gone), so that a next go finds the table
  // as this one left it.
  bool Parcial(int n, const std::vector<int>& quita, int partes, const std::string& forma,
               const std::string& entregado, std::vector<std::string>& fallos,
               bool factura = false) {
    const int antes = Registrados();
    Json estado = Espera(web_.Pulsa(kVentana, "CmdParcial").second, kSeleccionLineasCobro, true);
    if (!PuertaWeb::Visible(estado, kSeleccionLineasCobro)) {
      fallos.push_back("no se ve la eleccion de lineas: " + estado.dump().substr(0, 2000));
      return false;
    }
    const std::string titulo = PuertaWeb::Leyenda(estado, kSeleccionLineasCobro, "LblTitulo");
    if (titulo.rfind("Mesa " + std::to_string(n) + ":", 0) != 0) {
      fallos.push_back("se cobra otra mesa: " + titulo);
    }
    Json eleccion = Json::array();
    for (int k : quita) eleccion.push_back(Clic(kSeleccionLineasCobro, "BtLinea", k));
    eleccion.push_back(Clic(kSeleccionLineasCobro, "CmdAceptar"));
    estado = Espera(web_.Eventos(eleccion).second, kFormaCobro, true);
    if (!PuertaWeb::Visible(estado, kFormaCobro)) {
      fallos.push_back("no se ve el cobro: " + estado.dump().substr(0, 2000));
      return false;
    }
    if (factura && !PideFactura(fallos)) return false;
    Json cobro = Json::array();
    for (int k = 1; k < partes; ++k) cobro.push_back(Clic(kFormaCobro, "CmdPartes"));
    cobro.push_back(Clic(kFormaCobro, forma));
    for (char t : entregado) {
      const std::optional<int> tecla =
          PuertaWeb::Tecla(PuertaWeb::Forma(estado, kFormaCobro), "CmdTecla", std::string(1, t));
      if (!tecla) {
        fallos.push_back(std::string("sin tecla ") + t);
        return false;
      }
      cobro.push_back(Clic(kFormaCobro, "CmdTecla", *tecla));
    }
    cobro.push_back(Clic(kFormaCobro, "CmdAceptar"));
    estado = Espera(web_.Eventos(cobro).second, kFormaCobro, false);
    if (PuertaWeb::Visible(estado, kFormaCobro)) {
      fallos.push_back("el cobro no se cierra: " +
                       PuertaWeb::Leyenda(estado, kFormaCobro, "LblAviso"));
      web_.Pulsa(kFormaCobro, "CmdCancelar");
      return false;
    }
    if (!EsperaHasta([&] { return Registrados() >= antes + partes; }, seconds(20))) {
      fallos.push_back("el cobro no registra sus " + std::to_string(partes) + " documentos");
      return false;
    }
    return true;
  }

  // The payment form's invoice key, the demo's customer chosen for it.
  bool PideFactura(std::vector<std::string>& fallos) {
    web_.Pulsa(kFormaCobro, "CmdFactura");
    Json estado = Espera(web_.Formularios(), "FrmClienteFactura", true);
    if (!PuertaWeb::Visible(estado, "FrmClienteFactura")) {
      fallos.push_back("la factura no pide el cliente");
      return false;
    }
    PulsaTeclaConTexto(web_, "FrmClienteFactura", "BtCliente", "0001");
    web_.Pulsa("FrmClienteFactura", "CmdAceptar");
    estado = web_.EsperaEstado(
        [](const Json& e) {
          return PuertaWeb::Leyenda(e, kFormaCobro, "LblPago").find("Factura") != std::string::npos;
        },
        seconds(20));
    if (PuertaWeb::Leyenda(estado, kFormaCobro, "LblPago").find("Factura") == std::string::npos) {
      fallos.push_back("el cobro no queda en factura: " +
                       PuertaWeb::Leyenda(estado, kFormaCobro, "LblPago"));
      return false;
    }
    return true;
  }

  // Another till's close order for the table, one to four customers each
  // a document of its share (equal parts of a discounted table, any share
  // otherwise), paid in cash, by card, on account, on the house or over
  // both forms; carried out by the station. Copied from the unit
  // generator's close order, with customers of this installation.
  size_t OrdenDeCierre(int n, const MesaGenerada& mesa, std::vector<std::string>& fallos,
                       const std::string& cliente = "") {
    if (!cliente.empty()) {
      Ordena(n, cliente, "NULL", "NULL", fallos);
      return 1;
    }
    SemillaMesa r(mesa.semilla * 7919 + 1);
    const int clientes_n = static_cast<int>(r.Entre(1, 4));
    const Centimos total = mesa.Cobro();
    // Any shares, a discounted table's too; now and then equal parts.
    std::vector<Centimos> importes;
    if (r.UnaDe(3)) {
      importes = ReparteIgual(total, clientes_n);
    } else {
      std::vector<int64_t> pesos;
      for (int i = 0; i < clientes_n; ++i) pesos.push_back(r.Entre(1, 10));
      importes = Reparte(total, pesos);
    }
    const std::vector<std::string> formas = {"CON", "TAR", "CRE", "COS", "XXX"};
    Centimos partido = 0;
    std::string clientes;
    for (int i = 0; i < clientes_n; ++i) {
      const std::string forma = r.Uno(formas);
      if (forma == "XXX") partido += importes[static_cast<size_t>(i)];
      char cifra[32];
      std::snprintf(cifra, sizeof cifra, "%.2f", AEuros(importes[static_cast<size_t>(i)]));
      clientes +=
          (i ? "," : "") + std::string(cifra) + "#000" + std::to_string(3 + i) + "#0#0#" + forma;
    }
    std::string importe1 = "NULL";
    std::string importe2 = "NULL";
    if (partido != 0) {
      const Centimos primera = r.Entre(0, partido);
      importe1 = Cifra(AEuros(primera));
      importe2 = Cifra(AEuros(partido - primera));
    }
    Ordena(n, clientes, importe1, importe2, fallos);
    return static_cast<size_t>(clientes_n);
  }

  // The close order's row for table `n` with `clientes`, carried out by
  // the station's next cycle.
  void Ordena(int n, const std::string& clientes, const std::string& importe1,
              const std::string& importe2, std::vector<std::string>& fallos) {
    inst_.Sql(
        "INSERT INTO OrdenesImpresion (Nmesa, Impreso, Tipo, Caja, Formapago, FormaPago1, "
        "FormaPago2, Tipodocumento, Lineas, Clientes, operador, Importe1, iMPORTE2) VALUES (" +
        std::to_string(n) + ", 0, 2, 2, 'CON', 'CON', 'TAR', 'T', '', '" + clientes + "', '', " +
        importe1 + ", " + importe2 + ")");
    CicloEstacion(web_);
    if (!EsperaHasta(
            [&] {
              return inst_.Sql("SELECT count(*) FROM OrdenesImpresion WHERE Impreso = 0") == "0\n";
            },
            seconds(30))) {
      fallos.push_back("la orden de cierre sigue pendiente: " + clientes);
    }
  }

  // The options pop-up's repeat key: the till's last sale printed again;
  // the document its notice names.
  std::string Reimprime() {
    web_.Pulsa(kVentana, "CmdOpciones");
    const auto [codigo, tras] = web_.Pulsa("frmopciones", "CmdRepite");
    const std::string aviso = PuertaWeb::Leyenda(tras, "frmopciones", "LblAviso");
    web_.Pulsa("frmopciones", "CmdSalir");
    const std::string prefijo = "Documento repetido ";
    return aviso.rfind(prefijo, 0) == 0 ? aviso.substr(prefijo.size()) : "";
  }

  // The sale `documento` taken back onto the current table through the
  // options pop-up's "Traer ticket"; true once the table holds `lineas`.
  bool TraeTicket(int n, const std::string& documento, size_t lineas,
                  std::vector<std::string>& fallos) {
    web_.Pulsa(kVentana, "CmdOpciones");
    const auto [codigo, tras] = web_.Pulsa("frmopciones", "CmdTraerTicket");
    const std::optional<int> tecla =
        PuertaWeb::Tecla(PuertaWeb::Forma(tras, "frmopciones"), "Documentos", documento);
    if (!tecla) {
      fallos.push_back("el documento " + documento + " no se ofrece para traer");
      web_.Pulsa("frmopciones", "CmdSalir");
      return false;
    }
    web_.Pulsa("frmopciones", "Documentos", *tecla);
    if (!EsperaHasta(
            [&] {
              return inst_.Sql("SELECT count(*) FROM mesas WHERE NMESA = '" + std::to_string(n) +
                               "'") == std::to_string(lineas) + "\n";
            },
            seconds(20))) {
      fallos.push_back("el documento " + documento + " no vuelve a la mesa");
      return false;
    }
    return true;
  }

  // The customer-orders key for `cliente` with the discount `descuento`,
  // its last order brought back and, once the orders' table holds
  // `lineas` lines, sent to the kitchen, parked and collected in cash from
  // the parked orders; true once its sale is recorded.
  bool UltimoPedido(const std::string& cliente, double descuento, size_t lineas,
                    std::vector<std::string>& fallos) {
    const int antes = Registrados();
    if (!PuertaWeb::Visible(EligeClienteDelPedido(web_, cliente, FormatoImporte(descuento)),
                            "FrmSeleccionCliente")) {
      fallos.push_back("el pedido de cliente no pide el cliente");
      return false;
    }
    const auto [codigo, tras] = web_.Pulsa("FrmSeleccionCliente", "CmdTraer");
    const std::string aviso = PuertaWeb::Leyenda(tras, "FrmSeleccionCliente", "LblAviso");
    if (aviso.rfind("Se traen las líneas de ", 0) != 0) {
      fallos.push_back("el ultimo pedido de " + cliente + " no se trae: " + aviso);
      web_.Pulsa("FrmSeleccionCliente", "CmdCancelar");
      return false;
    }
    AceptaClienteDelPedido(web_, "ANA");
    if (!EsperaHasta(
            [&] {
              return inst_.Sql("SELECT count(*) FROM mesas WHERE NMESA = '999'") ==
                     std::to_string(lineas) + "\n";
            },
            seconds(20))) {
      fallos.push_back("el ultimo pedido trae " +
                       inst_.Sql("SELECT count(*) FROM mesas WHERE NMESA = '999'") +
                       " lineas y no " + std::to_string(lineas));
      return false;
    }
    web_.EsperaEstado(
        [](const Json& e) { return PuertaWeb::Forma(e, "FrmCamareroGrafico").is_null(); },
        seconds(20));
    CicloEstacion(web_);
    web_.Pulsa(kVentana, "CmdCocina");
    ContestaQueSi(web_, "¿Pedido Para LLEVAR?");
    web_.EsperaEstado(
        [](const Json& e) { return PuertaWeb::Leyenda(e, kVentana, "Label3") == "1"; },
        seconds(20));
    CicloEstacion(web_);
    web_.Pulsa(kVentana, "Command3");
    PulsaTeclaConTexto(web_, "FrmSeleccionPedidoAparcado", "BtPedido", "Nº ");
    web_.Pulsa("FrmSeleccionPedidoAparcado", "CmdCobrar");
    ContestaQueSi(web_, "¿Desea imprimir los documentos marcados?");
    if (!EsperaHasta([&] { return Registrados() >= antes + 1; }, seconds(30))) {
      fallos.push_back("el ultimo pedido de " + cliente + " no se cobra");
      return false;
    }
    web_.EsperaEstado(
        [](const Json& e) { return PuertaWeb::Leyenda(e, kVentana, "Label3").empty(); },
        seconds(20));
    return true;
  }

 private:
  int Registrados() { return std::stoi(inst_.Sql("SELECT count(*) FROM VentasSinZeta")); }

 public:
  // The code of the sale recorded last, or `atras` sales before it.
  std::string UltimoDocumento(int atras = 0) {
    std::string d = inst_.Sql(
        "SELECT Documento FROM VentasSinZeta ORDER BY rowid DESC LIMIT 1 "
        "OFFSET " +
        std::to_string(atras));
    if (!d.empty() && d.back() == '\n') d.pop_back();
    return d;
  }

 private:
  static Json Clic(const std::string& forma, const std::string& control,
                   std::optional<int> indice = std::nullopt) {
    return {{"form", forma},
            {"control", control},
            {"event", "click"},
            {"index", indice ? Json(*indice) : Json(nullptr)}};
  }
  // The state once `forma` is shown (or gone): `tras` when it already is,
  // else as the door shows it within 20 s.
  Json Espera(const Json& tras, const std::string& forma, bool visible) {
    if (PuertaWeb::Visible(tras, forma) == visible) return tras;
    return web_.EsperaEstado([&](const Json& e) { return PuertaWeb::Visible(e, forma) == visible; },
                             seconds(20));
  }

  InstalacionReal& inst_;
  PuertaWeb& web_;
};

// What a road did: the documents it recorded, whether they are shares of
// a split, and the table's lines (by their order) each go took when it
// collected in goes.
struct Cobro {
  size_t documentos = 0;
  bool partes = false;
  std::vector<std::vector<int>> idas;
  // The sale printed again by the repeat key; its document an invoice
  // (printed on the page printer, not the ticket printer); a sale taken
  // back and collected again (its documents the sale, the one that
  // cancels it and the new one).
  bool reimpreso = false;
  bool factura = false;
  bool devuelto = false;
  // The table closed for a customer, whose last order is then brought
  // back on the customer-orders key and collected (its documents the
  // table's and the order's).
  bool ultimo_pedido = false;
  // A share of a split (its order among them, from 1; 0 none) taken back
  // and collected again (the documents then end with the one that cancels
  // it and the new one).
  int parte_devuelta = 0;
};

// The roads, in turn by seed: what each draws and how it collects.
struct Camino {
  const char* nombre;
  OpcionesMesa opciones;
  std::function<Cobro(Cobrador&, int, const MesaGenerada&, std::vector<std::string>&)> cobra;
};

// One document of the whole table, or none.
Cobro Uno(bool hecho) { return {hecho ? 1u : 0u, false, {}, false, false, false, false}; }

// The demo's rates; a table discount and prices without VAT where the
// road takes them.
OpcionesMesa DeLaDemo(bool iva_aparte, bool descuento_mesa) {
  OpcionesMesa o;
  o.tipos_iva = {10, 21};
  o.bono = false;
  o.descuento_mesa = descuento_mesa;
  o.iva_aparte = iva_aparte;
  return o;
}

std::vector<Camino> Caminos(bool pedidos) {
  std::vector<Camino> caminos = {
      {"todo en efectivo", DeLaDemo(true, true),
       [](Cobrador& c, int n, const MesaGenerada&, std::vector<std::string>& fallos) {
         if (!c.AbreEnPantalla(n, fallos)) return Uno(false);
         return Uno(c.Parcial(n, {}, 1, "CmdContado", "", fallos));
       }},
      {"efectivo y tarjeta", DeLaDemo(true, true),
       [](Cobrador& c, int n, const MesaGenerada& mesa, std::vector<std::string>& fallos) {
         if (!c.AbreEnPantalla(n, fallos)) return Uno(false);
         const Centimos cobro = mesa.Cobro();
         // A table of a cent has no cash part below it.
         if (cobro < 2) return Uno(c.Parcial(n, {}, 1, "CmdContado", "", fallos));
         SemillaMesa r(mesa.semilla * 13 + 7);
         return Uno(c.Parcial(n, {}, 1, "CmdMixto", Tecleado(r.Entre(1, cobro - 1)), fallos));
       }},
      {"en dos veces", DeLaDemo(true, true),
       [](Cobrador& c, int n, const MesaGenerada& mesa, std::vector<std::string>& fallos) {
         if (!c.AbreEnPantalla(n, fallos)) return Uno(false);
         SemillaMesa r(mesa.semilla * 31 + 5);
         const int lineas = static_cast<int>(mesa.lineas.size());
         Cobro hecho;
         hecho.idas.resize(2);
         if (lineas < 2) return Uno(c.Parcial(n, {}, 1, "CmdContado", "", fallos));
         // Some lines left for the second go, never all of them.
         std::vector<int> quita;
         for (int k = 0; k < lineas; ++k) {
           const bool queda = r.UnaDe(2);
           if (queda) quita.push_back(k);
         }
         if (quita.empty()) quita.push_back(static_cast<int>(r.Entre(0, lineas - 1)));
         if (quita.size() == static_cast<size_t>(lineas)) quita.pop_back();
         for (int k = 0; k < lineas; ++k) {
           const bool queda = std::find(quita.begin(), quita.end(), k) != quita.end();
           hecho.idas[queda ? 1 : 0].push_back(k);
         }
         if (!c.Parcial(n, quita, 1, "CmdContado", "", fallos)) return hecho;
         hecho.documentos = c.Parcial(n, {}, 1, "CmdTarjeta", "", fallos) ? 2 : 1;
         return hecho;
       }},
      {"orden de cierre", DeLaDemo(true, true),
       [](Cobrador& c, int n, const MesaGenerada& mesa, std::vector<std::string>& fallos) {
         // Another till's order: this screen has left the table.
         if (!c.AbreEnPantalla(n % 10 + 1, fallos)) return Uno(false);
         return Cobro{c.OrdenDeCierre(n, mesa, fallos), true, {}};
       }},
      {"partes iguales", DeLaDemo(true, true),
       [](Cobrador& c, int n, const MesaGenerada& mesa, std::vector<std::string>& fallos) {
         if (!c.AbreEnPantalla(n, fallos)) return Uno(false);
         SemillaMesa r(mesa.semilla * 17 + 3);
         // No part of nothing: a table of a few cents in as many parts.
         const int partes = static_cast<int>(std::min<Centimos>(r.Entre(2, 4), mesa.Cobro()));
         const bool hecho = c.Parcial(n, {}, partes, "CmdContado", "", fallos);
         return Cobro{hecho ? static_cast<size_t>(partes) : 0u, true, {}};
       }},
      {"reimpreso", DeLaDemo(true, true),
       [](Cobrador& c, int n, const MesaGenerada&, std::vector<std::string>& fallos) {
         if (!c.AbreEnPantalla(n, fallos)) return Uno(false);
         Cobro hecho = Uno(c.Parcial(n, {}, 1, "CmdTarjeta", "", fallos));
         if (hecho.documentos == 0) return hecho;
         const std::string ultimo = c.UltimoDocumento();
         const std::string repetido = c.Reimprime();
         if (repetido != ultimo) fallos.push_back("se repite " + repetido + " y no " + ultimo);
         hecho.reimpreso = true;
         return hecho;
       }},
      {"factura", DeLaDemo(true, true),
       [](Cobrador& c, int n, const MesaGenerada&, std::vector<std::string>& fallos) {
         if (!c.AbreEnPantalla(n, fallos)) return Uno(false);
         Cobro hecho = Uno(c.Parcial(n, {}, 1, "CmdContado", "", fallos, true));
         hecho.factura = true;
         return hecho;
       }},
      {"devuelto y cobrado de nuevo", DeLaDemo(true, true),
       [](Cobrador& c, int n, const MesaGenerada& mesa, std::vector<std::string>& fallos) {
         if (!c.AbreEnPantalla(n, fallos)) return Uno(false);
         if (!c.Parcial(n, {}, 1, "CmdContado", "", fallos)) return Uno(false);
         Cobro hecho = Uno(true);
         if (!c.AbreEnPantalla(n, fallos)) return hecho;
         if (!c.TraeTicket(n, c.UltimoDocumento(), mesa.lineas.size(), fallos)) return hecho;
         if (!c.Parcial(n, {}, 1, "CmdContado", "", fallos)) return hecho;
         hecho.documentos = 3;
         hecho.devuelto = true;
         return hecho;
       }},
      {"parte devuelta y cobrada de nuevo", DeLaDemo(true, true),
       [](Cobrador& c, int n, const MesaGenerada& mesa, std::vector<std::string>& fallos) {
         if (!c.AbreEnPantalla(n, fallos)) return Uno(false);
         SemillaMesa r(mesa.semilla * 19 + 5);
         const int partes = static_cast<int>(std::min<Centimos>(r.Entre(2, 4), mesa.Cobro()));
         Cobro hecho{0, true, {}};
         if (!c.Parcial(n, {}, partes, "CmdContado", "", fallos)) return hecho;
         hecho.documentos = static_cast<size_t>(partes);
         const int parte = static_cast<int>(r.Entre(1, partes));
         const std::string documento = c.UltimoDocumento(partes - parte);
         if (!c.AbreEnPantalla(n, fallos)) return hecho;
         if (!c.TraeTicket(n, documento, mesa.lineas.size(), fallos)) return hecho;
         if (!c.Parcial(n, {}, 1, "CmdContado", "", fallos)) return hecho;
         hecho.documentos += 2;
         hecho.parte_devuelta = parte;
         return hecho;
       }},
      {"ultimo pedido", DeLaDemo(false, true),
       [](Cobrador& c, int n, const MesaGenerada& mesa, std::vector<std::string>& fallos) {
         if (!c.AbreEnPantalla(n % 10 + 1, fallos)) return Uno(false);
         const std::string cliente = "000" + std::to_string(3 + mesa.semilla % 4);
         Cobro hecho = Uno(c.OrdenDeCierre(n, mesa, fallos, cliente) == 1 && fallos.empty());
         if (hecho.documentos == 0) return hecho;
         size_t lineas = 0;
         for (const LineaPedido& l : mesa.lineas) {
           if (l.Descripcion.find(".BONO.") == std::string::npos) ++lineas;
         }
         if (!c.UltimoPedido(cliente, mesa.descuento, lineas, fallos)) return hecho;
         hecho.documentos = 2;
         hecho.ultimo_pedido = true;
         return hecho;
       }},
  };
  // The last order is the customers' orders' own road.
  if (!pedidos) caminos.pop_back();
  return caminos;
}

// The tables of `cuantas` seeds from `primera` collected on one program
// run, the till numbering in the demo's series A or (`sin_serie`) without
// a series.
void CobraMesasGeneradas(bool sin_serie, bool pedidos, uint64_t primera_semilla, int cuantas) {
  InstalacionReal inst;
  if (sin_serie) inst.SinSerie();
  PreparaInstalacion(inst, pedidos);
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  const Json estado =
      web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kVentana); }, seconds(60));
  ASSERT_TRUE(PuertaWeb::Visible(estado, kVentana)) << estado.dump();
  Cobrador cobrador(inst, web);
  Mesero mesero(inst, web, pedidos);
  const std::vector<Camino> caminos = Caminos(pedidos);
  // The rates the installation's VAT master holds, ascending.
  std::vector<int> con_fila;
  for (const std::vector<std::string>& f :
       FilasSql(inst.Sql("SELECT CodigoIva FROM TiposIva ORDER BY CodigoIva"))) {
    con_fila.push_back(static_cast<int>(std::lround(std::stod(f[0]))));
  }

  std::string ultimo;
  size_t trabajos_vistos = TrabajosTicket(inst).size();
  size_t facturas_vistas = Comandas(inst, "FACTURAS").size();
  int fallidas = 0;
  uint64_t primera = 0;
  // What the run drew, by road: printed at its end.
  std::map<std::string, int> muestra;
  // How many times each ticket number must print by the run's end.
  std::map<std::string, int> copias;
  for (uint64_t semilla : SemillasMesa(primera_semilla, cuantas)) {
    const Camino& camino = caminos[semilla % caminos.size()];
    const int n = 1 + static_cast<int>(semilla % 10);
    std::vector<std::string> fallos;
    // The table typed on the screen; the customer's discount and the
    // place's prices without VAT, as another terminal stores them on its
    // header, read when the road opens it.
    const std::vector<LineaTecleada> tecleadas = mesero.Teclea(n, semilla, fallos);
    SemillaMesa r(semilla * 7 + 3);
    const double descuento = camino.opciones.descuento_mesa && r.UnaDe(3)
                                 ? r.Uno(std::vector<double>{5, 10, 12.5, 15, 33})
                                 : 0;
    const bool iva_incluido = !camino.opciones.iva_aparte || !r.UnaDe(3);
    inst.Sql("UPDATE DefMesas SET Cliente = '0', Descuento = " + Cifra(descuento) +
             ", DesactivaIva = " + (iva_incluido ? "0" : "1") +
             " WHERE nMesa = " + std::to_string(n));
    const MesaGenerada mesa = MesaLeida(inst, n, semilla, descuento, iva_incluido);
    Cobro cobro;
    if (fallos.empty()) cobro = camino.cobra(cobrador, n, mesa, fallos);
    bool bono = false;
    std::set<std::string> camareros;
    for (const LineaTecleada& l : tecleadas) {
      bono = bono || l.usos != 0;
      camareros.insert(l.camarero);
    }
    ++muestra[std::string(camino.nombre) + (mesa.descuento != 0 ? ", descuento" : "") +
              (mesa.iva_incluido ? "" : ", IVA aparte") + (bono ? ", bono" : "") +
              (camareros.size() > 1 ? ", varios camareros" : "")];
    const size_t documentos = cobro.documentos;

    // The documents this collection recorded, once the table is left
    // empty and free (or after 10 s).
    Lectura leido;
    EsperaHasta(
        [&] {
          leido = Lee(inst, n, ultimo);
          return leido.docs.size() >= documentos && leido.mesa == "0 lineas, abierta 0";
        },
        seconds(10));
    std::vector<DocumentoRegistrado> docs = leido.docs;
    const std::map<std::string, std::string>& numeros = leido.por_numero;
    if (!leido.ultimo.empty()) ultimo = leido.ultimo;
    if (docs.size() != documentos) {
      fallos.push_back(std::to_string(docs.size()) + " documentos registrados, y no " +
                       std::to_string(documentos));
    }
    // Every line credits the waiter who typed it.
    std::map<std::string, std::string> camarero_de;
    for (const LineaPedido& l : mesa.lineas) camarero_de[l.Codigo] = l.Operador;
    for (const std::vector<std::string>& c : leido.camareros) {
      // An order brought back is its new waiter's.
      if (cobro.ultimo_pedido && !docs.empty() && c[0] != docs.front().codigo) continue;
      if (camarero_de.count(c[1]) != 0 && camarero_de[c[1]] != c[2]) {
        fallos.push_back("la linea " + c[1] + " de " + c[0] + " registra el camarero " + c[2] +
                         " y no " + camarero_de[c[1]]);
      }
    }
    // A sale taken back: cancelled by a document of its opposite, then
    // collected again at what it was sold for, line by line.
    std::vector<DocumentoRegistrado> todos = docs;
    if (cobro.devuelto && docs.size() == 3) {
      if (docs[1].importe != -docs[0].importe || docs[2].importe != docs[0].importe ||
          docs[2].por_codigo != docs[0].por_codigo) {
        fallos.push_back("devuelto: " + docs[0].codigo + " " + Euros(docs[0].importe) +
                         ", su anulacion " + Euros(docs[1].importe) + ", de nuevo " +
                         Euros(docs[2].importe));
      }
      docs.resize(1);
    }
    // A share taken back: cancelled, then collected again at what it cost.
    if (cobro.parte_devuelta > 0 && docs.size() > 2) {
      const size_t partes = docs.size() - 2;
      const DocumentoRegistrado& parte = docs[static_cast<size_t>(cobro.parte_devuelta - 1)];
      if (docs[partes].importe != -parte.importe || docs[partes + 1].importe != parte.importe) {
        fallos.push_back("parte devuelta: " + parte.codigo + " " + Euros(parte.importe) +
                         ", su anulacion " + Euros(docs[partes].importe) + ", de nuevo " +
                         Euros(docs[partes + 1].importe));
      }
      docs.resize(partes);
    }
    // A customer's last order brought back costs, with the customer's
    // discount, what it cost, line by line; what a voucher paid is left
    // out.
    if (cobro.ultimo_pedido && docs.size() == 2) {
      std::map<std::string, Centimos> antes;
      std::map<std::string, Centimos> ahora;
      for (const auto& [codigo, importe] : docs[0].por_codigo) {
        if (importe != 0) antes[codigo] = importe;
      }
      for (const auto& [codigo, importe] : docs[1].por_codigo) {
        if (importe != 0) ahora[codigo] = importe;
      }
      if (docs[1].importe != docs[0].importe || antes != ahora) {
        std::string a, b;
        for (const auto& [codigo, importe] : antes) a += " " + codigo + ":" + Euros(importe);
        for (const auto& [codigo, importe] : ahora) b += " " + codigo + ":" + Euros(importe);
        fallos.push_back("ultimo pedido: " + docs[0].codigo + " " + Euros(docs[0].importe) + a +
                         "; traido " + docs[1].codigo + " " + Euros(docs[1].importe) + b);
      }
      docs.resize(1);
    }
    // A share of a split records its share of the table's VAT; collected
    // in goes, each go's discount comes off its own lines.
    CuadraCadaDocumento(mesa, docs, cobro.partes, fallos);
    if (cobro.partes) CuadraComoPartes(mesa, docs, fallos);
    if (!cobro.idas.empty()) CuadraCadaIda(mesa, cobro.idas, docs, fallos);
    CuadraConLaMesa(mesa, docs, !cobro.idas.empty(), fallos);
    // Their tickets, each once (a reprinted one twice), or an invoice's
    // page with its total.
    std::map<std::string, int> veces_esperadas;
    for (const DocumentoRegistrado& d : todos) veces_esperadas[d.codigo] = cobro.factura ? 0 : 1;
    if (cobro.reimpreso && !todos.empty()) veces_esperadas[todos.back().codigo] = 2;
    for (const auto& [numero, codigo] : numeros) copias[numero] = veces_esperadas[codigo];
    int esperados = 0;
    for (const auto& [codigo, veces] : veces_esperadas) esperados += veces;
    std::vector<std::string> trabajos;
    EsperaHasta(
        [&] {
          trabajos = TrabajosTicket(inst);
          int nuevos = 0;
          for (size_t t = trabajos_vistos; t < trabajos.size(); ++t) {
            if (!NumeroImpreso(trabajos[t]).empty()) ++nuevos;
          }
          return nuevos >= esperados;
        },
        seconds(20));
    std::map<std::string, int> veces;
    for (size_t t = trabajos_vistos; t < trabajos.size(); ++t) {
      const std::string numero = NumeroImpreso(trabajos[t]);
      if (numero.empty()) continue;
      if (numeros.count(numero) == 0) {
        fallos.push_back("un ticket del numero " + numero + ", que no es de esta mesa:\n" +
                         TicketLegible(trabajos[t]));
        continue;
      }
      const std::string& codigo = numeros.at(numero);
      ++veces[codigo];
      for (const DocumentoRegistrado& d : todos) {
        if (d.codigo != codigo) continue;
        // The table's own documents; a taken-back one's again, and its
        // cancelling one, are of lines the table no longer holds.
        const bool de_la_mesa = std::any_of(docs.begin(), docs.end(),
                                            [&](const auto& m) { return m.codigo == d.codigo; });
        if (de_la_mesa) CuadraTicket(mesa, d, con_fila, TicketLegible(trabajos[t]), fallos);
      }
    }
    trabajos_vistos = trabajos.size();
    for (const DocumentoRegistrado& d : todos) {
      if (veces[d.codigo] != veces_esperadas[d.codigo]) {
        fallos.push_back(d.codigo + ": impreso " + std::to_string(veces[d.codigo]) +
                         " veces y no " + std::to_string(veces_esperadas[d.codigo]));
      }
    }
    if (cobro.factura && docs.size() == 1) {
      std::vector<fs::path> facturas;
      EsperaHasta(
          [&] {
            facturas = Comandas(inst, "FACTURAS");
            return facturas.size() > facturas_vistas;
          },
          seconds(20));
      if (facturas.size() != facturas_vistas + 1) {
        fallos.push_back(std::to_string(facturas.size() - facturas_vistas) +
                         " facturas impresas y no 1");
      } else {
        const std::string pagina = TextoPdf(facturas.back());
        if (pagina.find(Euros(docs[0].importe)) == std::string::npos) {
          fallos.push_back(docs[0].codigo + ": la factura no imprime su importe " +
                           Euros(docs[0].importe) + ":\n" + pagina);
        }
      }
      facturas_vistas = facturas.size();
    }
    // The table empty and free.
    if (leido.mesa != "0 lineas, abierta 0") {
      fallos.push_back("la mesa queda con " + leido.mesa);
    }

    if (fallos.empty()) continue;
    if (fallidas++ == 0) primera = semilla;
    std::string texto =
        std::string(camino.nombre) + ", mesa " + std::to_string(n) + ", " + mesa.Texto();
    for (const std::string& f : fallos) texto += "  -> " + f + "\n";
    ADD_FAILURE() << texto;
    // A table left over is emptied for the next seeds.
    inst.Sql("DELETE FROM mesas WHERE NMESA = '" + std::to_string(n) +
             "'; UPDATE DefMesas SET MesaAbierta = 0 WHERE nMesa = " + std::to_string(n));
  }
  EXPECT_EQ(fallidas, 0) << "primera semilla que falla: " << primera;
  for (const auto& [que, veces] : muestra) std::printf("  %d x %s\n", veces, que.c_str());
  // A station cycle more, then every ticket of the run printed as often
  // as its road prints it.
  CicloEstacion(web);
  std::map<std::string, int> impresos;
  for (const std::string& t : TrabajosTicket(inst)) {
    const std::string numero = NumeroImpreso(t);
    if (!numero.empty()) ++impresos[numero];
  }
  const std::vector<std::vector<std::string>> numeros =
      FilasSql(inst.Sql("SELECT Numero FROM VentasSinZeta WHERE Tipo = 'T'"));
  for (const std::vector<std::string>& f : numeros) {
    EXPECT_EQ(impresos[f[0]], copias.count(f[0]) != 0 ? copias[f[0]] : 1)
        << "el ticket numero " << f[0];
  }
  EXPECT_EQ(impresos.size(), numeros.size());
}

// How many tables a run draws: `muestra` in CI, ZOV_MESAS on demand.
int MesasDeLaRonda(int muestra) {
  const char* cuantas = std::getenv("ZOV_MESAS");
  return cuantas != nullptr && *cuantas != '\0' ? std::atoi(cuantas) : muestra;
}

// The first seed: `desde`, or ZOV_MESAS_DESDE on demand.
uint64_t PrimeraSemilla(uint64_t desde) {
  const char* primera = std::getenv("ZOV_MESAS_DESDE");
  return primera != nullptr && *primera != '\0' ? std::strtoull(primera, nullptr, 10) : desde;
}

TEST(GeneradorMesasPuerta, TablesTypedOnTheScreenCollectedByEachRoadAddUpToTheCentInSeriesA) {
  CobraMesasGeneradas(false, false, PrimeraSemilla(7000), MesasDeLaRonda(16));
}

// Without a series, and with customers' orders on: a waiter chosen takes
// the table's lines, and the last order is drawn too.
TEST(GeneradorMesasPuerta, TablesTypedOnTheScreenCollectedByEachRoadAddUpToTheCentWithoutSeries) {
  CobraMesasGeneradas(true, true, PrimeraSemilla(7016), MesasDeLaRonda(9));
}

}  // namespace
