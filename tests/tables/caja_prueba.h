#ifndef ZOV_TESTS_TABLES_CAJA_PRUEBA_H_
#define ZOV_TESTS_TABLES_CAJA_PRUEBA_H_

#include <string>
#include <vector>

#include "comun/mesa_en_pantalla.h"
#include "comun/programa_prueba.h"
#include "config/ajustes_locales.h"
#include "core/ajustes_instalacion.h"
#include "core/programa.h"
#include "data/lugar_pedidos.h"
#include "platform/regional_dates.h"

// The demo restaurant as till 7, "Terraza", with no cash session row and no
// reopening key yet, its ticket printer an EPSON on port COM3 (a file in
// the program folder) that ends a document with one empty line.
class CajaPrueba {
 public:
  explicit CajaPrueba(Dialecto dialecto = Dialecto::kSqlServer) : m_(dialecto) {
    p().Parte<AjustesPedidos>().CajaDefecto = "7";
    m_.Sql("INSERT INTO Cajas (ncaja, DescripcionCaja) VALUES (7, 'Terraza')");
    m_.Sql("DELETE FROM Claves WHERE Codigo = 'SESION'");
    m_.Sql("DELETE FROM EstadoSesion");
    EscribirTodo(Puerto(), "");
    p().Ajustes().Save(kAplicacionAjustes, "Puertos", "COM3", Puerto());
    AjustesImpresion& impresion = p().Parte<AjustesImpresion>();
    impresion.PuertoTicket = "COM3";
    impresion.ImpresoraTicket = "EPSON";
    impresion.LineasFinTicket = 1;
  }

  Programa& p() { return m_.p(); }
  MesaEnPantalla& m() { return m_; }
  std::string Puerto() { return m_.inst().prueba().Fichero("com3.bin"); }
  void Ajuste(const std::string& clave, const std::string& valor) {
    p().Ajustes().Save(kAplicacionAjustes, kSeccionValoresDefecto, clave, valor);
  }

  // The installation's reopening key.
  void Clave(const std::string& valor) {
    m_.Sql("INSERT INTO Claves (Codigo, Valor, Descripcion) VALUES ('SESION', ?, 'sesion')",
           {valor});
  }
  // Till 7's session row, closed on 14/12/2026 when not open.
  void Sesion(bool abierta) {
    m_.Sql(
        "INSERT INTO EstadoSesion (Ncaja, Estado, FechaCierre, FechaInicio, UltimaApertura) "
        "VALUES (7, ?, ?, '14/12/2026 08:00:00', '1357')",
        {abierta, platform::DateTime::FromCivil(2026, 12, 14, 23, 0, 0)});
  }
  // Till 7's row: "Estado|FechaInicio|UltimaApertura", "-" for none.
  std::string Fila() {
    platform::Recordset rs =
        m_.Consulta("SELECT Estado, FechaInicio, UltimaApertura FROM EstadoSesion WHERE Ncaja = 7");
    if (rs.Eof()) return "-";
    return std::string(rs["Estado"].AsBool() ? "1" : "0") + "|" + rs["FechaInicio"].AsText() + "|" +
           rs["UltimaApertura"].AsText();
  }
  // An opening-cash movement the day already has, of another amount.
  void InicioYaGrabado() {
    m_.Sql(
        "INSERT INTO MovCaja (Z, TMOVIMI, NCaja, Importe, ENTRADA, Fecha, Hora, Responsable) "
        "VALUES (0, 'INICIACAJA', 7, 20, 1, '15/12/2026', '08:00:00', 'Inicio Caja ')");
  }
  // The MovCaja rows, "Z|TMOVIMI|NCaja|Importe|ENTRADA|Fecha|Hora|Responsable".
  std::vector<std::string> Movimientos() {
    platform::Recordset rs = m_.Consulta(
        "SELECT Z, TMOVIMI, NCaja, Importe, ENTRADA, Fecha, Hora, Responsable FROM MovCaja "
        "ORDER BY Hora");
    std::vector<std::string> filas;
    for (; !rs.Eof(); rs.MoveNext()) {
      filas.push_back(rs["Z"].AsText() + "|" + rs["TMOVIMI"].AsText() + "|" + rs["NCaja"].AsText() +
                      "|" + rs["Importe"].AsText() + "|" + (rs["ENTRADA"].AsBool() ? "1" : "0") +
                      "|" + platform::FormatDate(rs["Fecha"].AsDateTime(), "DD/MM/YYYY") + "|" +
                      platform::FormatDate(rs["Hora"].AsDateTime(), "HH:MM:SS") + "|" +
                      rs["Responsable"].AsText());
    }
    return filas;
  }

 private:
  MesaEnPantalla m_;
};

#endif  // ZOV_TESTS_TABLES_CAJA_PRUEBA_H_
