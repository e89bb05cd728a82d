#ifndef ZOV_TESTS_COBRO_CAJA_COBRO_PRUEBA_H_
#define ZOV_TESTS_COBRO_CAJA_COBRO_PRUEBA_H_

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "comun/base_datos_prueba.h"
#include "comun/mesa_en_pantalla.h"
#include "comun/programa_prueba.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/pago_tarjetas.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/lugar_pedidos.h"
#include "devices/cajon_opos.h"
#include "devices/vigilante_tarjetas.h"
#include "masterdata/formas_pago.h"
#include "masterdata/tipos_iva.h"
#include "salesrules/mesas_camareros.h"

// A table line as the sales screen types it: family "01", 10 % VAT, the
// price quantity × unit price, for the waiter `operador`.
inline LineaPedido LineaCobro(const std::string& codigo, double cantidad, double punitario,
                              const std::string& descripcion = "",
                              const std::string& operador = "0") {
  LineaPedido l;
  l.Codigo = codigo;
  l.Descripcion = descripcion.empty() ? "Articulo " + codigo : descripcion;
  l.CodigoFamilia = "01";
  l.Cantidad = cantidad;
  l.Punitario = punitario;
  l.Precio = cantidad * punitario;
  l.TipoArticulo = "N";
  l.IvaArticulo = 10;
  l.Operador = operador;
  l.LugarPreparacion = "0";
  l.Grupo = "0";
  return l;
}

// The till the collection tests bill on: series "A", waiter 2 by default,
// till 1, with the VAT rates, payment forms and waiters loaded.
inline void PreparaCajaCobro(MesaEnPantalla& m) {
  AjustesVenta& venta = m.p().Parte<AjustesVenta>();
  venta.Serie = "A";
  venta.OperadorDefecto = "2";
  m.p().Parte<AjustesPedidos>().CajaDefecto = "1";
  CargaTiposIva(m.p());
  CargaFormasPago(m.p());
  CargaCamareros(m.p());
}

// The hotel's file hotel.mdb in the program folder, made the till's hotel
// (RutaHotel, NombreHotel): its rooms, as the statement `habitaciones`
// inserts them, and no charges. The settings it set.
inline AjustesSistema& HotelDePrueba(MesaEnPantalla& m, const std::string& habitaciones) {
  CreaFicheroAccess(m.inst().prueba(), m.inst().prueba().Fichero("hotel.mdb"),
                    "CREATE TABLE habitaciones (numhab int, nombre1 nvarchar(50), nombre2 "
                    "nvarchar(50));"
                    "CREATE TABLE CARGOS (DOCUMENTO nvarchar(20), FECHA nvarchar(20), NUMHAB "
                    "int, DEPARTAMENTO nvarchar(20), BASEIMPONIBE nvarchar(20), TIVA int, "
                    "POSICION int);" +
                        habitaciones);
  AjustesSistema& sistema = m.p().Parte<AjustesSistema>();
  sistema.RutaHotel = RutaAplicacion(m.p()) + "\\";
  sistema.NombreHotel = "hotel.mdb";
  return sistema;
}

// The request folders of the till's cash recycler (a model that takes no
// lock, C:\cajon) and card terminal (C:\tarjetas\envio), and the requests
// the collection hands them there: "reciclador <cents> <document>" for each
// amount of a recycler's request, "pinpad <cents> <document>" for each of
// a card request, and "cajon" for a kick of the drawer once it is watched
// (VigilaCajon). The devices are used only while their switches are on
// (CajonAutomaticoActivo, PagoTarjetasActivo).
class PeticionesDispositivos {
 public:
  explicit PeticionesDispositivos(Programa& p) : p_(p) {
    AjustesDispositivos& a = p.Parte<AjustesDispositivos>();
    a.CajonRuta = "C:\\cajon";
    a.CajonRutaResult = "C:\\cajon\\resp";
    a.TarjetaRuta = "C:\\tarjetas\\envio";
    a.TarjetaRutaResult = "C:\\tarjetas\\recep";
    p.Parte<AjustesDispositivosGlobales>().CajonTipo = "2";
  }
  // The drawer in its trigger-file mode: each kick leaves "Abreme.txt" in
  // C:\cajon_remoto, which the drawer takes away here once it is seen.
  void VigilaCajon() {
    EstadoCajonOpos& cajon = p_.Parte<EstadoCajonOpos>();
    cajon.CajonRemoto = true;
    cajon.CarpetaCajonRemoto = "C:\\cajon_remoto";
    std::filesystem::create_directories(p_.Rutas().ToHost(cajon.CarpetaCajonRemoto));
  }
  // The card terminal accepts the card of `documento` (its short code,
  // "TA1") for `centimos`: its result file holds the terminal's reply and
  // the request, and the card watcher handles it as a sweep does.
  void AceptaTarjeta(const std::string& documento, int64_t centimos) {
    const std::string importe = std::to_string(centimos);
    const std::string nombre = "V" + documento + ".OK";
    const std::string ruta =
        p_.Rutas().ToHost(p_.Parte<AjustesDispositivos>().TarjetaRutaResult + "\\" + nombre);
    std::filesystem::create_directories(std::filesystem::path(ruta).parent_path());
    EscribirTodo(ruta, "000 OK#V#FUC1#T1#15/12/26#1030#A#0#AUT1#OP" + documento + "#" + importe +
                           "#4548123412341234#N#OK#C#ARC1#C#P#HCP1#A000#VISA #CR\r\n" +
                           "127.0.0.1#8888#V#74200018#" + importe + "#" + documento +
                           "#T1#BAR#MADRID\r\n");
    p_.Parte<VigilanteTarjetas>().TrataResultadoPinpad(nombre);
  }
  // The requests written since the last call: the drawer's kick, then the
  // recycler's, then the card terminal's, each folder's in name order.
  std::vector<std::string> Nuevas() {
    std::vector<std::string> nuevas;
    const std::filesystem::path abreme = p_.Rutas().ToHost("C:\\cajon_remoto\\Abreme.txt");
    if (std::filesystem::exists(abreme)) {
      nuevas.push_back("cajon");
      std::filesystem::remove(abreme);
    }
    Lee("C:\\cajon", "reciclador", 2, nuevas);
    Lee("C:\\tarjetas\\envio", "pinpad", 1, nuevas);
    return nuevas;
  }

 private:
  // A request file holds one entry of `lineas` lines per amount, the
  // amount first; the document is the file's name without "V" and ".txt".
  void Lee(const std::string& carpeta, const std::string& quien, size_t lineas,
           std::vector<std::string>& nuevas) {
    const std::filesystem::path host = p_.Rutas().ToHost(carpeta);
    if (!std::filesystem::is_directory(host)) return;
    std::map<std::string, std::filesystem::path> ficheros;
    for (const auto& f : std::filesystem::directory_iterator(host)) {
      const std::string nombre = f.path().filename().string();
      if (f.is_regular_file() && nombre.size() > 5 && nombre[0] == 'V' &&
          nombre.substr(nombre.size() - 4) == ".txt") {
        ficheros[nombre] = f.path();
      }
    }
    for (const auto& [nombre, ruta] : ficheros) {
      const std::string documento = nombre.substr(1, nombre.size() - 5);
      std::vector<std::string> filas;
      const std::string texto = LeerTodo(ruta.string());
      for (size_t desde = 0; desde < texto.size();) {
        const size_t fin = texto.find("\r\n", desde);
        filas.push_back(texto.substr(desde, fin - desde));
        desde = fin == std::string::npos ? texto.size() : fin + 2;
      }
      size_t& vistas = vistas_[quien + nombre];
      for (size_t i = vistas * lineas; i + lineas <= filas.size(); i += lineas, ++vistas) {
        nuevas.push_back(quien + " " + filas[i] + " " + documento);
      }
    }
  }

  Programa& p_;
  std::map<std::string, size_t> vistas_;
};

#endif  // ZOV_TESTS_COBRO_CAJA_COBRO_PRUEBA_H_
