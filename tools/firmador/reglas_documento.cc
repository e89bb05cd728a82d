#include "reglas_documento.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "lectura_xml.h"

namespace {

const std::string kCabecera = "Factura/CabeceraFactura/";

bool SonCifras(const std::string& texto, size_t desde, size_t cuantas) {
  if (texto.size() < desde + cuantas) return false;
  for (size_t i = desde; i < desde + cuantas; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(texto[i]))) return false;
  }
  return true;
}

int Numero(const std::string& texto, size_t desde, size_t cuantas) {
  return std::atoi(texto.substr(desde, cuantas).c_str());
}

// A time "HH:MM:SS" of the day.
bool HoraDelDia(const std::string& hora) {
  if (hora.size() != 8 || hora[2] != ':' || hora[5] != ':') return false;
  if (!SonCifras(hora, 0, 2) || !SonCifras(hora, 3, 2) || !SonCifras(hora, 6, 2)) return false;
  return Numero(hora, 0, 2) < 24 && Numero(hora, 3, 2) < 60 && Numero(hora, 6, 2) < 60;
}

// A number of the schema's amounts ("-12.5", "3", "+0.07") in hundredths:
// cents of an amount, hundredths of a percent of a rate. 0 when it is none
// (the schema let none through).
int64_t Centesimas(const std::string& texto) {
  size_t i = 0;
  int64_t signo = 1;
  if (i < texto.size() && (texto[i] == '+' || texto[i] == '-')) signo = texto[i++] == '-' ? -1 : 1;
  int64_t entero = 0;
  for (; i < texto.size() && std::isdigit(static_cast<unsigned char>(texto[i])); ++i) {
    entero = entero * 10 + (texto[i] - '0');
  }
  int64_t fraccion = 0;
  int cifras = 0;
  if (i < texto.size() && texto[i] == '.') {
    for (++i; i < texto.size() && std::isdigit(static_cast<unsigned char>(texto[i])); ++i) {
      if (cifras++ < 2) fraccion = fraccion * 10 + (texto[i] - '0');
    }
  }
  for (; cifras < 2; ++cifras) fraccion *= 10;
  return signo * (entero * 100 + fraccion);
}

std::string TextoCentimos(int64_t centimos) {
  const int64_t absoluto = centimos < 0 ? -centimos : centimos;
  const std::string decimales = std::to_string(absoluto % 100);
  return (centimos < 0 ? "-" : "") + std::to_string(absoluto / 100) + "." +
         (decimales.size() < 2 ? "0" : "") + decimales;
}

// The elements of a local name anywhere in the document.
std::string Todos(const std::string& nombre) { return "//*[local-name()='" + nombre + "']"; }
std::string Hijo(const std::string& padre, const std::string& nombre) {
  return Todos(padre) + "/*[local-name()='" + nombre + "']";
}

constexpr char kLetrasNif[] = "TRWAGMYFPDXBNJZSQVHLCKE";

// The check characters a Spanish tax id may end in: a NIF's letter by its
// eight digits, a NIE's (X, Y, Z for 0, 1, 2 before its seven) and a K, L
// or M NIF's by their seven, all modulo 23; a CIF's digit, or its letter
// (J for 0, A for 1 ... I for 9), by its kind. "" when it is of no form.
std::string ControlNif(const std::string& nif) {
  if (nif.size() != 9) return "";
  if (SonCifras(nif, 0, 8)) return std::string(1, kLetrasNif[Numero(nif, 0, 8) % 23]);
  if (!SonCifras(nif, 1, 7)) return "";
  const std::string primera(1, nif[0]);
  const std::string nie = "XYZ";
  if (nie.find(primera) != std::string::npos) {
    return std::string(1, kLetrasNif[(nie.find(primera) * 10000000 + Numero(nif, 1, 7)) % 23]);
  }
  if (std::string("KLM").find(primera) != std::string::npos) {
    return std::string(1, kLetrasNif[Numero(nif, 1, 7) % 23]);
  }
  if (std::string("ABCDEFGHJNPQRSUVW").find(primera) == std::string::npos) return "";
  int suma = 0;
  for (size_t i = 0; i < 7; ++i) {
    int cifra = nif[1 + i] - '0';
    // The first, third, fifth and seventh doubled, their digits added.
    if (i % 2 == 0) cifra = cifra * 2 / 10 + cifra * 2 % 10;
    suma += cifra;
  }
  const int control = (10 - suma % 10) % 10;
  const std::string cifra(1, static_cast<char>('0' + control));
  const std::string letra(1, "JABCDEFGHI"[control]);
  if (std::string("NPQRSW").find(primera) != std::string::npos) return letra;
  if (std::string("ABEH").find(primera) != std::string::npos) return cifra;
  return cifra + letra;
}

// What is wrong with a recipient's NIF, "" when nothing.
std::string DefectoNif(const std::string& nif) {
  std::string mayusculas;
  for (unsigned char c : nif) mayusculas += static_cast<char>(std::toupper(c));
  const std::string control = ControlNif(mayusculas);
  if (control.empty()) return ", que no es un NIF";
  if (control.find(mayusculas.back()) != std::string::npos) return "";
  return " de control erróneo: el suyo es " +
         (control.size() == 1 ? control : control.substr(0, 1) + " o " + control.substr(1));
}

// Why the breakdown does not add up to the total or a quota is not its
// base at its rate; "" when both hold.
std::string MotivoImportes(xmlDocPtr doc, const std::string& nombre) {
  const int64_t total = Centesimas(Valor(doc, "Factura/DatosFactura/ImporteTotalFactura"));
  int64_t suma = 0;
  const int filas = Cuenta(doc, "DetalleIVA");
  for (int i = 1; i <= filas; ++i) {
    const auto campo = [&](const std::string& nombre_campo) {
      return Expresion(doc, "string((" + Todos("DetalleIVA") + ")[" + std::to_string(i) +
                                "]/*[local-name()='" + nombre_campo + "'])");
    };
    const int64_t base = Centesimas(campo("BaseImponible"));
    suma +=
        base + Centesimas(campo("CuotaImpuesto")) + Centesimas(campo("CuotaRecargoEquivalencia"));
    for (const auto& [tipo, cuota, que] :
         {std::tuple{"TipoImpositivo", "CuotaImpuesto", "cuota"},
          std::tuple{"TipoRecargoEquivalencia", "CuotaRecargoEquivalencia", "cuota de recargo"}}) {
      const std::string tasa = campo(tipo);
      if (tasa.empty()) continue;
      // In ten-thousandths of a cent, exact: a long double holds every
      // integer of these products.
      const long double esperada = static_cast<long double>(base) * Centesimas(tasa);
      const long double dada = static_cast<long double>(Centesimas(campo(cuota))) * 10000;
      const long double diferencia = dada > esperada ? dada - esperada : esperada - dada;
      if (diferencia > static_cast<long double>(kToleranciaCuotaCentimos) * 10000) {
        return "Factura " + nombre + " con " + que + " " + TextoCentimos(Centesimas(campo(cuota))) +
               ", que no es su base " + TextoCentimos(base) + " al " + tasa + " %";
      }
    }
  }
  for (const std::string& base : Textos(doc, Hijo("DetalleExenta", "BaseImponible"))) {
    suma += Centesimas(base);
  }
  for (const std::string& importe : Textos(doc, Hijo("DetalleNoSujeta", "Importe"))) {
    suma += Centesimas(importe);
  }
  if (std::llabs(total - suma) > kToleranciaTotalCentimos) {
    return "Factura " + nombre + " de importe total " + TextoCentimos(total) +
           ", que no es la suma de su desglose: " + TextoCentimos(suma);
  }
  return "";
}

}  // namespace

bool FechaDeCalendario(const std::string& fecha) {
  if (fecha.size() != 10 || fecha[2] != '-' || fecha[5] != '-') return false;
  if (!SonCifras(fecha, 0, 2) || !SonCifras(fecha, 3, 2) || !SonCifras(fecha, 6, 4)) return false;
  const int dia = Numero(fecha, 0, 2);
  const int mes = Numero(fecha, 3, 2);
  const int anio = Numero(fecha, 6, 4);
  if (anio < 1 || mes < 1 || mes > 12 || dia < 1) return false;
  static constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool bisiesto = (anio % 4 == 0 && anio % 100 != 0) || anio % 400 == 0;
  return dia <= kDias[mes - 1] + (mes == 2 && bisiesto ? 1 : 0);
}

int64_t DiaOrdenado(const std::string& fecha) {
  if (fecha.size() != 10) return 0;
  return std::atoll((fecha.substr(6, 4) + fecha.substr(3, 2) + fecha.substr(0, 2)).c_str());
}

std::string MotivoDocumento(xmlDocPtr doc, const std::string& hoy) {
  const std::string nombre =
      Valor(doc, kCabecera + "SerieFactura") + "/" + Valor(doc, kCabecera + "NumFactura");
  for (const char* elemento :
       {"FechaExpedicionFactura", "FechaOperacion", "FechaExpedicionFacturaAnterior"}) {
    for (const std::string& fecha : Textos(doc, Todos(elemento))) {
      if (!FechaDeCalendario(fecha)) {
        return "Factura " + nombre + " con fecha inexistente " + fecha + " en " + elemento;
      }
    }
  }
  const std::string hora = Valor(doc, kCabecera + "HoraExpedicionFactura");
  if (!HoraDelDia(hora)) {
    return "Factura " + nombre + " con hora inexistente " + hora + " en HoraExpedicionFactura";
  }
  const std::string fecha = Valor(doc, kCabecera + "FechaExpedicionFactura");
  if (DiaOrdenado(fecha) > DiaOrdenado(hoy)) {
    return "Factura " + nombre + " expedida el " + fecha + ", después de hoy (" + hoy + ")";
  }

  const bool simplificada = Valor(doc, kCabecera + "FacturaSimplificada") == "S";
  if (!simplificada && Cuenta(doc, "IDDestinatario") == 0) {
    return "Factura completa " + nombre + " sin destinatario";
  }
  for (const std::string& nif : Textos(doc, Hijo("IDDestinatario", "NIF"))) {
    if (const std::string defecto = DefectoNif(nif); !defecto.empty()) {
      return "Factura " + nombre + " con NIF de destinatario " + nif + defecto;
    }
  }
  const int64_t total = Centesimas(Valor(doc, "Factura/DatosFactura/ImporteTotalFactura"));
  if (simplificada && std::llabs(total) > kTopeSimplificadaCentimos) {
    return "Factura simplificada " + nombre + " de " + TextoCentimos(total) +
           " euros, por encima de los " + TextoCentimos(kTopeSimplificadaCentimos) + " que admite";
  }
  if (const std::string motivo = MotivoImportes(doc, nombre); !motivo.empty()) return motivo;

  const std::string codigo = Valor(doc, kCabecera + "FacturaRectificativa/Codigo");
  if (total < 0 && codigo.empty()) {
    return "Factura " + nombre + " de importe negativo que no es rectificativa";
  }
  if (!codigo.empty() && Cuenta(doc, "IDFacturaRectificadaSustituida") == 0) {
    return "Factura rectificativa " + nombre + " que no nombra la factura que rectifica";
  }
  if (Valor(doc, kCabecera + "FacturaRectificativa/Tipo") == "S" &&
      Cuenta(doc, "ImporteRectificacionSustitutiva") == 0) {
    return "Factura rectificativa " + nombre + " por sustitución sin los importes que sustituye";
  }
  return "";
}
