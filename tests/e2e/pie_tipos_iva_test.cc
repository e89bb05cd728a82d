// Invoices of tables whose lines are at two, three and four VAT rates,
// printed by the real program's print station from another till's close
// orders, on the demo's A4 page and on a slip printer's text grid: each
// rate's base and VAT read on a row of their own, nothing printed over
// anything else, and the rows add up to the invoice's total.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "core/ajustes_instalacion.h"
#include "documentos/filas_pie.h"
#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerto_leido.h"
#include "platform/settings_store.h"

namespace {

namespace fs = std::filesystem;

struct LineaVenta {
  const char* codigo;
  const char* descripcion;
  double precio;
  int tasa;
};

// A beer, a T-shirt, bread and oil, one rate each: 2,20 at 10 %, 15,00 at
// 21 %, 1,04 at 4 % and 3,15 at 5 %.
const std::vector<LineaVenta> kLineas = {{"401", "Caña", 2.2, 10},
                                         {"501", "Camiseta de la casa", 15, 21},
                                         {"601", "Pan", 1.04, 4},
                                         {"602", "Aceite", 3.15, 5}};

// The first n lines on the table, put there by till 1, and its close
// order as an invoice in cash to the demo's customer.
void FacturaDe(InstalacionReal& inst, int mesa, size_t n) {
  const std::string m = "'" + std::to_string(mesa) + "', '1', ";
  std::string valores;
  for (size_t i = 0; i < n; ++i) {
    const LineaVenta& l = kLineas[i];
    if (!valores.empty()) valores += ", ";
    valores += "(" + m + "'" + l.codigo + "', '" + l.descripcion + "', 1, " +
               std::to_string(l.precio) + ", " + std::to_string(l.precio) +
               ", '0', 'BARRA', '04', '1', date('now'), '13:31:00', '0', 0, 1, 0, 0, 0, 0, 0, 0, "
               "'N', " +
               std::to_string(l.tasa) + ")";
  }
  inst.Sql(
      "INSERT INTO mesas (NMESA, CAJA, CODIGO, DESCRIPCION, Cantidad, Punitario, Precio, GRupo, "
      "Lugarpreparacion, codigofamilia, Operador, Fecha, hora, norden, impreso, cocina, puntos, "
      "Calificador1, Calificador2, Calificador3, Calificador4, Calificador5, TipoArticulo, "
      "Ivaarticulo) VALUES " +
      valores +
      "; UPDATE DefMesas SET MesaAbierta = 1, NPedido = '0', Operador = '1', Comensales = 2 "
      "WHERE nMesa = " +
      std::to_string(mesa) +
      "; INSERT INTO OrdenesImpresion (Nmesa, Impreso, Tipo, Caja, Formapago, FormaPago1, "
      "FormaPago2, Tipodocumento, Lineas, Clientes, operador) VALUES (" +
      std::to_string(mesa) + ", 0, 2, 1, 'CON', 'CON', '', 'F', '', '0001', '')");
}

// "12,40" in cents.
long Centimos(const std::string& importe) {
  std::string t;
  for (char c : importe) {
    if (c != '.' && c != ',') t += c;
  }
  return std::atol(t.c_str());
}

struct Palabra {
  double x0, y0, x1, y1;
  std::string texto;
};

// The words of the PDF's first page with their boxes.
std::vector<Palabra> Palabras(const fs::path& pdf) {
  const std::string html =
      EjecutaPrograma({"pdftotext", "-bbox", "-l", "1", pdf.string(), "-"}, 30).texto;
  const std::regex palabra(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)"
      "</word>");
  std::vector<Palabra> r;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), palabra);
       it != std::sregex_iterator(); ++it) {
    r.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4]),
                 (*it)[5]});
  }
  return r;
}

TEST(PieTiposIva, TheA4InvoiceShowsEachRatesBaseAndVatOnItsOwnAndTheyAddUpToItsTotal) {
  InstalacionReal inst;
  inst.Sql(
      "INSERT INTO TiposIva (CodigoIva, Descripcion, CodigoRecargo) VALUES (4, 'IVA 4%', 0.5), "
      "(5, 'IVA 5%', 0.6)");
  const std::vector<size_t> tipos = {2, 3, 4};
  for (size_t i = 0; i < tipos.size(); ++i) FacturaDe(inst, 8 + static_cast<int>(i), tipos[i]);
  const InstalacionReal::Salida s = inst.Ejecuta({"--ciclos", "3"});
  ASSERT_EQ(s.codigo, 0) << s.texto;
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM OrdenesImpresion WHERE Impreso = 0"), "0\n");

  const std::vector<fs::path> facturas = Comandas(inst, "FACTURAS");
  ASSERT_EQ(facturas.size(), tipos.size()) << ::testing::PrintToString(inst.Log());
  const std::regex fila_tipo("^([0-9.]+,[0-9]{2}) ([0-9.]+,[0-9]{2}) al ([0-9]+)%$");
  const std::regex fila_total("^TOTAL ([0-9.]+,[0-9]{2})$");
  for (size_t f = 0; f < facturas.size(); ++f) {
    SCOPED_TRACE(std::to_string(tipos[f]) + " rates");
    const std::string texto = TextoPdf(facturas[f]);
    std::map<int, long> por_tipo;
    long suma = 0, total = -1;
    for (const std::string& linea : LineasDe(texto)) {
      std::smatch m;
      if (std::regex_match(linea, m, fila_tipo)) {
        EXPECT_EQ(por_tipo.count(std::stoi(m[3])), 0u) << texto;
        por_tipo[std::stoi(m[3])] = Centimos(m[1]) + Centimos(m[2]);
        suma += Centimos(m[1]) + Centimos(m[2]);
      } else if (std::regex_match(linea, m, fila_total)) {
        total = Centimos(m[1]);
      }
    }
    std::map<int, long> esperado;
    long total_lineas = 0;
    for (size_t i = 0; i < tipos[f]; ++i) {
      esperado[kLineas[i].tasa] = std::lround(kLineas[i].precio * 100);
      total_lineas += std::lround(kLineas[i].precio * 100);
    }
    // Prices include VAT: each rate's base and VAT make its lines.
    EXPECT_EQ(por_tipo, esperado) << texto;
    EXPECT_EQ(total, total_lineas) << texto;
    EXPECT_EQ(suma, total) << texto;

    const std::vector<Palabra> palabras = Palabras(facturas[f]);
    ASSERT_FALSE(palabras.empty());
    for (size_t i = 0; i < palabras.size(); ++i) {
      for (size_t j = i + 1; j < palabras.size(); ++j) {
        const Palabra& a = palabras[i];
        const Palabra& b = palabras[j];
        const double tolerancia = 0.3;
        const bool encima = a.x0 < b.x1 - tolerancia && b.x0 < a.x1 - tolerancia &&
                            a.y0 < b.y1 - tolerancia && b.y0 < a.y1 - tolerancia;
        EXPECT_FALSE(encima) << "\"" << a.texto << "\" over \"" << b.texto << "\"\n" << texto;
      }
    }
  }
  // Four rates still fit in the demo's footer.
  for (const std::string& linea : inst.Log())
    EXPECT_EQ(linea.find("no tiene sitio"), std::string::npos);
}

// A text-grid invoice layout, 40 characters wide, installed as layout 4
// and made the till's invoice on a slip printer on COM1: the document's
// type and number in the header, a line's description and amount per row,
// and a footer drawn with room for one rate: BASE, IVA and TOTAL on three
// consecutive rows, each with its label.
void FacturaEnRejilla(InstalacionReal& inst, const std::string& puerto) {
  const std::string columnas =
      " (NFactura, TipoDato, Texto, Columna, Fila, Fuente, Tamaño, Negrita, EsNumero, Alto, "
      "Color, FormatoDecimal) VALUES ";
  inst.Sql(
      "INSERT INTO DimensionFactura (NFactura, AnchoPapel, CabeceraAlto, CuerpoAlto, PieAlto, "
      "CargaCentral, Descripcion) VALUES (4, 40, 3, 10, 3, 0, 'Factura en rejilla');"
      "INSERT INTO FacturaCabecera" +
      columnas +
      "(4, 'TIPODOCUMENTO', '', 0, 1, 'Courier', 10, 0, 0, 0, '0', 0),"
      "(4, 'NDOCUMENTO', '', 10, 1, 'Courier', 10, 0, 0, 0, '0', 0);"
      "INSERT INTO FacturaCuerpo" +
      columnas +
      "(4, 'DESCRIPCION', '', 0, 0, 'Courier', 10, 0, 0, 20, '0', 0),"
      "(4, 'IMPORTE', '', 30, 0, 'Courier', 10, 0, 1, 10, '0', 1);"
      "INSERT INTO FacturaPie" +
      columnas +
      "(4, 'TEXTO', 'BASE', 0, 0, 'Courier', 10, 0, 0, 0, '0', 0),"
      "(4, 'BASE', '', 10, 0, 'Courier', 10, 0, 1, 10, '0', 1),"
      "(4, 'TEXTO', 'IVA', 0, 1, 'Courier', 10, 0, 0, 0, '0', 0),"
      "(4, 'IVA', '', 10, 1, 'Courier', 10, 0, 1, 10, '0', 1),"
      "(4, 'TEXTO', 'TOTAL', 0, 2, 'Courier', 10, 0, 0, 0, '0', 0),"
      "(4, 'TOTAL', '', 10, 2, 'Courier', 10, 0, 1, 10, '0', 1)");
  ParametroLocal(inst, "FACTURASNUMERO", "4");
  ParametroLocal(inst, "FACTURASSLIP", "S");
  ParametroLocal(inst, "IMPRESORAFACTURA", "COM1");
  platform::NewIniSettingsStore(inst.carpeta() + "/ZupRestaurantes.ini")
      ->Save(kAplicacionAjustes, "Puertos", "COM1", puerto);
}

// The text rows of each slip document in the port's bytes (ESC c 0 4
// starts one): the printer's control sequences taken out, blanks at a
// row's end dropped.
std::vector<std::vector<std::string>> DocumentosDelPuerto(const std::string& bytes) {
  const std::string inicio =
      "\x1b"
      "c0\x04";
  std::vector<std::vector<std::string>> documentos;
  size_t desde = bytes.find(inicio);
  while (desde != std::string::npos) {
    const size_t hasta = bytes.find(inicio, desde + inicio.size());
    std::string texto = bytes.substr(desde + inicio.size(), hasta - desde - inicio.size());
    texto = std::regex_replace(texto, std::regex("\x1b(c0.|!.?)"), "");
    std::vector<std::string> filas;
    size_t i = 0;
    for (size_t fin; (fin = texto.find("\r\n", i)) != std::string::npos; i = fin + 2) {
      std::string fila = texto.substr(i, fin - i);
      fila.erase(fila.find_last_not_of(' ') + 1);
      filas.push_back(fila);
    }
    documentos.push_back(filas);
    desde = hasta;
  }
  return documentos;
}

TEST(PieTiposIva, TheSlipInvoiceShowsEachRatesBaseAndVatOnARowOfItsOwnAddingUpToItsTotal) {
  InstalacionReal inst;
  inst.Sql(
      "INSERT INTO TiposIva (CodigoIva, Descripcion, CodigoRecargo) VALUES (4, 'IVA 4%', 0.5), "
      "(5, 'IVA 5%', 0.6)");
  const std::string ruta = inst.carpeta() + "/com1.fifo";
  PuertoLeido puerto(ruta);
  FacturaEnRejilla(inst, ruta);
  const std::vector<size_t> tipos = {2, 3, 4};
  for (size_t i = 0; i < tipos.size(); ++i) FacturaDe(inst, 8 + static_cast<int>(i), tipos[i]);
  const InstalacionReal::Salida s = inst.Ejecuta({"--ciclos", "3"});
  ASSERT_EQ(s.codigo, 0) << s.texto;
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM OrdenesImpresion WHERE Impreso = 0"), "0\n");

  // Each rate's base and VAT, prices with VAT: 2,20 at 10 %, 15,00 at
  // 21 %, 1,04 at 4 % and 3,15 at 5 %.
  const std::map<int, std::pair<long, long>> base_cuota = {
      {10, {200, 20}}, {21, {1240, 260}}, {4, {100, 4}}, {5, {300, 15}}};
  const std::regex fila_base("^(BASE)? +([0-9.]+,[0-9]{2})$");
  const std::regex fila_iva("^(IVA)? +([0-9.]+,[0-9]{2}) al +([0-9]+)%$");
  const std::regex fila_total("^TOTAL +([0-9.]+,[0-9]{2})$");
  const std::vector<std::vector<std::string>> documentos = DocumentosDelPuerto(puerto.Recibido());
  ASSERT_EQ(documentos.size(), tipos.size()) << RegistroTexto(inst);
  for (size_t f = 0; f < documentos.size(); ++f) {
    SCOPED_TRACE(std::to_string(tipos[f]) + " rates");
    const std::vector<std::string>& filas = documentos[f];
    const std::string texto = ::testing::PrintToString(filas);
    size_t k = 0;
    while (k < filas.size() && filas[k].rfind("BASE", 0) != 0) ++k;
    // The footer from its BASE row: the base rows, the VAT rows, TOTAL.
    std::vector<long> bases;
    std::smatch m;
    for (; k < filas.size() && std::regex_match(filas[k], m, fila_base); ++k) {
      EXPECT_EQ(m[1].matched, bases.empty()) << texto;
      bases.push_back(Centimos(m[2]));
    }
    std::map<int, std::pair<long, long>> por_tipo;
    long suma = 0;
    for (size_t j = 0; k < filas.size() && std::regex_match(filas[k], m, fila_iva); ++k, ++j) {
      EXPECT_EQ(m[1].matched, j == 0) << texto;
      ASSERT_LT(j, bases.size()) << texto;
      por_tipo[std::stoi(m[3])] = {bases[j], Centimos(m[2])};
      suma += bases[j] + Centimos(m[2]);
    }
    ASSERT_LT(k, filas.size()) << texto;
    ASSERT_TRUE(std::regex_match(filas[k], m, fila_total)) << texto;
    const long total = Centimos(m[1]);

    std::map<int, std::pair<long, long>> esperado;
    long total_lineas = 0;
    for (size_t i = 0; i < tipos[f]; ++i) {
      esperado[kLineas[i].tasa] = base_cuota.at(kLineas[i].tasa);
      total_lineas += std::lround(kLineas[i].precio * 100);
    }
    EXPECT_EQ(bases.size(), tipos[f]) << texto;
    EXPECT_EQ(por_tipo, esperado) << texto;
    EXPECT_EQ(total, total_lineas) << texto;
    EXPECT_EQ(suma, total) << texto;
  }
  // The footer was drawn for one rate: the log says it had no room (once,
  // the log not repeating a line).
  bool sin_sitio = false;
  for (const std::string& linea : inst.Log()) sin_sitio |= linea.find(kPieSinSitio) == 0;
  EXPECT_TRUE(sin_sitio) << RegistroTexto(inst);
}

}  // namespace
