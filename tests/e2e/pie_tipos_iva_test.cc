// The demo's A4 invoice of tables whose lines are at two, three and four
// VAT rates, printed by the real program's print station from another
// till's close orders: each rate's base and VAT read on a row of their own,
// no word printed over another (pdftotext -bbox), and the rows add up to
// the invoice's total.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"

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

}  // namespace
