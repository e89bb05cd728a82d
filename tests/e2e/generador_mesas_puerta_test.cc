// Tables drawn from seeds, put on the demo installation's dining-room
// tables as a hand-held writes them, and collected on the real program by
// the roads a till has, in turn: the whole table in cash through the
// partial-collection key, cash and card, the partial collection in two
// goes, two to four equal parts, and another till's close order for one
// to four customers through the print-orders queue. Every road draws
// table discounts and prices without VAT. After each: the recorded
// documents add up to the cent (each to its lines, each split to its
// payments; together to the table per rate and per line, or, collected in
// goes, each go to its own lines less its discount; the shares of a split
// to the table, without VAT each with its share of the table's VAT), each
// printed ticket shows its document's total and breakdown, the table is
// empty and free, and every document prints once. The tables carry the
// demo's rates, 10 and 21 %. A failing table prints its seed, which
// ZOV_SEMILLA runs alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cobro/generador_mesas.h"
#include "cobro/generador_mesas_invariantes.h"
#include "core/dinero.h"
#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

using std::chrono::seconds;

// The demo's articles, which a drawn table's lines become one each in
// order (a table draws nine lines at most).
const std::vector<std::string> kArticulosDemo = {"101", "102", "103", "201", "202", "203",
                                                 "301", "302", "401", "402", "403", "404"};

// The drawn table with the demo's articles for its lines and the demo's
// two waiters for its three.
MesaGenerada MesaDeLaDemo(uint64_t semilla, const OpcionesMesa& opciones) {
  MesaGenerada mesa = GeneraMesa(semilla, opciones);
  for (size_t i = 0; i < mesa.lineas.size(); ++i) {
    mesa.lineas[i].Codigo = kArticulosDemo[i];
    mesa.lineas[i].Operador = mesa.lineas[i].Operador == "3" ? "1" : "2";
  }
  return mesa;
}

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
// orders' documents on account.
void PreparaInstalacion(InstalacionReal& inst) {
  inst.Sql(
      "INSERT INTO Clientes (CodInterno, Nombre) VALUES ('0003', 'Cliente 3'), ('0004', 'Cliente "
      "4'), ('0005', 'Cliente 5'), ('0006', 'Cliente 6')");
}

// The lines of `mesa` written on the dining room's table `n` as a
// hand-held writes them (already sent to the kitchen), the table opened
// with its discount and its prices with or without VAT.
void EscribeMesa(InstalacionReal& inst, int n, const MesaGenerada& mesa) {
  std::string valores;
  for (const LineaPedido& l : mesa.lineas) {
    const bool cocina = l.Codigo[0] != '4';
    valores += std::string(valores.empty() ? "" : ", ") + "('" + std::to_string(n) + "', '2', '" +
               l.Codigo + "', '" + l.Descripcion + "', " + Cifra(l.Cantidad) + ", " +
               Cifra(l.Punitario) + ", " + Cifra(l.Precio) + ", '0', '" +
               (cocina ? "COCINA" : "BARRA") + "', '0" + l.Codigo.substr(0, 1) + "', '" +
               l.Operador + "', date('now'), '13:31:00', '0', 0, 1, 0, 0, 0, 0, 0, 0, '" +
               l.TipoArticulo + "', " + std::to_string(static_cast<int>(l.IvaArticulo)) + ")";
  }
  inst.Sql(
      "INSERT INTO mesas (NMESA, CAJA, CODIGO, DESCRIPCION, Cantidad, Punitario, Precio, GRupo, "
      "Lugarpreparacion, codigofamilia, Operador, Fecha, hora, norden, impreso, cocina, puntos, "
      "Calificador1, Calificador2, Calificador3, Calificador4, Calificador5, TipoArticulo, "
      "Ivaarticulo) VALUES " +
      valores +
      "; UPDATE DefMesas SET MesaAbierta = 1, Impreso = 0, NPedido = '0', Norden = '0', Cliente = "
      "'0', Operador = '2', Descuento = " +
      Cifra(mesa.descuento) + ", DesactivaIva = " + (mesa.iva_incluido ? "0" : "1") +
      " WHERE nMesa = " + std::to_string(n) + ";");
}

// What a collection left, read in one pass: the documents recorded after
// `desde` (in code order, with their numbers) and the table's lines and
// open mark.
struct Lectura {
  std::vector<DocumentoRegistrado> docs;
  std::map<std::string, std::string> por_numero;
  std::string mesa;
};

Lectura Lee(InstalacionReal& inst, int n, const std::string& desde) {
  const std::string nuevos = " WHERE Documento > '" + desde + "'";
  const std::vector<std::vector<std::string>> filas = FilasSql(inst.Sql(
      "SELECT 'V', Documento, Numero, FormaPago, Importe, Base, IVA, Importe1, Importe2 FROM "
      "VentasSinZeta" +
      nuevos +
      " ORDER BY Documento; SELECT 'L', Documento, codigoarticulo, Numerico, IvaArticulo FROM "
      "LineasVentasSinZeta" +
      nuevos +
      " ORDER BY Documento, Linea; SELECT 'M', (SELECT count(*) FROM mesas WHERE NMESA = '" +
      std::to_string(n) +
      "'), (SELECT MesaAbierta FROM DefMesas WHERE nMesa = " + std::to_string(n) + ");"));
  Lectura l;
  std::map<std::string, size_t> indice;
  for (const std::vector<std::string>& f : filas) {
    if (f[0] == "V" && f.size() >= 9) {
      DocumentoRegistrado d;
      d.codigo = f[1];
      d.forma_pago = f[3];
      d.importe = CentimosDe(f[4]);
      d.base = CentimosDe(f[5]);
      d.iva = CentimosDe(f[6]);
      d.importe1 = CentimosDe(f[7]);
      d.importe2 = CentimosDe(f[8]);
      indice[d.codigo] = l.docs.size();
      l.por_numero[f[2]] = d.codigo;
      l.docs.push_back(d);
    } else if (f[0] == "L" && f.size() >= 5 && indice.count(f[1]) != 0) {
      DocumentoRegistrado& d = l.docs[indice[f[1]]];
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
               const std::string& entregado, std::vector<std::string>& fallos) {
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

  // Another till's close order for the table, one to four customers each
  // a document of its share (equal parts of a discounted table, any share
  // otherwise), paid in cash, by card, on account, on the house or over
  // both forms; carried out by the station. Copied from the unit
  // generator's close order, with customers of this installation.
  size_t OrdenDeCierre(int n, const MesaGenerada& mesa, std::vector<std::string>& fallos) {
    SemillaMesa r(mesa.semilla * 7919 + 1);
    const int clientes_n = static_cast<int>(r.Entre(1, 4));
    const Centimos total = mesa.Cobro();
    std::vector<Centimos> importes;
    if (mesa.descuento != 0) {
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
    return static_cast<size_t>(clientes_n);
  }

 private:
  int Registrados() { return std::stoi(inst_.Sql("SELECT count(*) FROM VentasSinZeta")); }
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

// "12,34" of cents, as the keypad types it.
std::string Tecleado(Centimos c) {
  char texto[32];
  std::snprintf(texto, sizeof texto, "%lld,%02lld", static_cast<long long>(c / 100),
                static_cast<long long>(c % 100));
  return texto;
}

// What a road did: the documents it recorded, whether they are shares of
// a split, and the table's lines (by their order) each go took when it
// collected in goes.
struct Cobro {
  size_t documentos = 0;
  bool partes = false;
  std::vector<std::vector<int>> idas;
};

// The roads, in turn by seed: what each draws and how it collects.
struct Camino {
  const char* nombre;
  OpcionesMesa opciones;
  std::function<Cobro(Cobrador&, int, const MesaGenerada&, std::vector<std::string>&)> cobra;
};

// One document of the whole table, or none.
Cobro Uno(bool hecho) { return {hecho ? 1u : 0u, false, {}}; }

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

std::vector<Camino> Caminos() {
  return {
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
  };
}

// The tables of `cuantas` seeds from `primera` collected on one program
// run, the till numbering in the demo's series A or (`sin_serie`) without
// a series.
void CobraMesasGeneradas(bool sin_serie, uint64_t primera_semilla, int cuantas) {
  InstalacionReal inst;
  if (sin_serie) inst.SinSerie();
  PreparaInstalacion(inst);
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  const Json estado =
      web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kVentana); }, seconds(60));
  ASSERT_TRUE(PuertaWeb::Visible(estado, kVentana)) << estado.dump();
  Cobrador cobrador(inst, web);
  const std::vector<Camino> caminos = Caminos();
  // The rates the installation's VAT master holds, ascending.
  std::vector<int> con_fila;
  for (const std::vector<std::string>& f :
       FilasSql(inst.Sql("SELECT CodigoIva FROM TiposIva ORDER BY CodigoIva"))) {
    con_fila.push_back(static_cast<int>(std::lround(std::stod(f[0]))));
  }

  std::string ultimo;
  size_t trabajos_vistos = TrabajosTicket(inst).size();
  int fallidas = 0;
  uint64_t primera = 0;
  // What the run drew, by road: printed at its end.
  std::map<std::string, int> muestra;
  for (uint64_t semilla : SemillasMesa(primera_semilla, cuantas)) {
    const Camino& camino = caminos[semilla % caminos.size()];
    const MesaGenerada mesa = MesaDeLaDemo(semilla, camino.opciones);
    const int n = 1 + static_cast<int>(semilla % 10);
    EscribeMesa(inst, n, mesa);
    std::vector<std::string> fallos;
    const Cobro cobro = camino.cobra(cobrador, n, mesa, fallos);
    ++muestra[std::string(camino.nombre) + (mesa.descuento != 0 ? ", descuento" : "") +
              (mesa.iva_incluido ? "" : ", IVA aparte")];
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
    const std::vector<DocumentoRegistrado>& docs = leido.docs;
    const std::map<std::string, std::string>& numeros = leido.por_numero;
    if (!docs.empty()) ultimo = docs.back().codigo;
    if (docs.size() != documentos) {
      fallos.push_back(std::to_string(docs.size()) + " documentos registrados, y no " +
                       std::to_string(documentos));
    }
    // A share of a split records its share of the table's VAT; collected
    // in goes, each go's discount comes off its own lines.
    CuadraCadaDocumento(mesa, docs, cobro.partes, fallos);
    if (cobro.partes) CuadraComoPartes(mesa, docs, fallos);
    if (!cobro.idas.empty()) CuadraCadaIda(mesa, cobro.idas, docs, fallos);
    CuadraConLaMesa(mesa, docs, !cobro.idas.empty(), fallos);
    // Their tickets, each once.
    std::vector<std::string> trabajos;
    EsperaHasta(
        [&] {
          trabajos = TrabajosTicket(inst);
          size_t nuevos = 0;
          for (size_t t = trabajos_vistos; t < trabajos.size(); ++t) {
            if (!NumeroImpreso(trabajos[t]).empty()) ++nuevos;
          }
          return nuevos >= docs.size();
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
      for (const DocumentoRegistrado& d : docs) {
        if (d.codigo != codigo) continue;
        CuadraTicket(mesa, d, con_fila, TicketLegible(trabajos[t]), fallos);
      }
    }
    trabajos_vistos = trabajos.size();
    for (const DocumentoRegistrado& d : docs) {
      if (veces[d.codigo] != 1) {
        fallos.push_back(d.codigo + ": impreso " + std::to_string(veces[d.codigo]) + " veces");
      }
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
  // A station cycle more, then every document of the run printed once.
  CicloEstacion(web);
  std::map<std::string, int> impresos;
  for (const std::string& t : TrabajosTicket(inst)) {
    const std::string numero = NumeroImpreso(t);
    if (!numero.empty()) ++impresos[numero];
  }
  const std::vector<std::vector<std::string>> numeros =
      FilasSql(inst.Sql("SELECT Numero FROM VentasSinZeta WHERE Tipo = 'T'"));
  for (const std::vector<std::string>& f : numeros) {
    EXPECT_EQ(impresos[f[0]], 1) << "el ticket numero " << f[0];
  }
  EXPECT_EQ(impresos.size(), numeros.size());
}

TEST(GeneradorMesasPuerta, TablesDrawnFromSeedsCollectedByEachRoadAddUpToTheCentInSeriesA) {
  CobraMesasGeneradas(false, 7000, 16);
}

TEST(GeneradorMesasPuerta, TablesDrawnFromSeedsCollectedByEachRoadAddUpToTheCentWithoutSeries) {
  CobraMesasGeneradas(true, 7016, 12);
}

}  // namespace
