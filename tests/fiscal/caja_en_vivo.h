#ifndef ZOV_TESTS_FISCAL_CAJA_EN_VIVO_H_
#define ZOV_TESTS_FISCAL_CAJA_EN_VIVO_H_

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "comun/programa_prueba.h"
#include "config/ajustes_locales.h"
#include "config/instalacion.h"
#include "core/ajustes_instalacion.h"
#include "core/instalacion.h"
#include "core/programa.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "data/instalacion.h"
#include "data/lugar_pedidos.h"
#include "data/recupera_conexion.h"
#include "fiscal/cierre_fiscal.h"
#include "fiscal/facturacion_certificada.h"
#include "fiscal/firmador.h"
#include "fiscal/instalacion.h"
#include "fiscal/numeracion_documentos.h"
#include "fiscal/reloj_compartido.h"
#include "masterdata/instalacion.h"
#include "masterdata/tipos_iva.h"
#include "platform/clock.h"
#include "platform/process.h"
#include "platform/settings_store.h"
#include "salesrules/instalacion.h"
#include "salesrules/textos_venta.h"
#include "startup/instalacion.h"

// The key the fiscal tests' issuer data are scrambled with.
inline constexpr char kClaveFiscalPrueba[] = "K3y9Q7zW1m";

// Makes `carpeta` the program folder of a till on the main database of the
// program folder `principal`: its "servidor" is a link to the main one, so
// both reach the same catalog, and its signing program is a copy of the
// stand-in `firmador` in "Durlix". Each till has its own folder, so its
// identity for the series lock is its own, as another computer's would be.
inline void PreparaCarpetaCaja(const std::string& principal, const std::string& carpeta,
                               const std::string& firmador) {
  namespace fs = std::filesystem;
  fs::create_directories(carpeta + "/Durlix");
  fs::create_directories(carpeta + "/unidades");
  std::error_code error;
  fs::create_directory_symlink(principal + "/servidor", carpeta + "/servidor", error);
  fs::copy_file(firmador, carpeta + "/Durlix/Durlix.exe", fs::copy_options::overwrite_existing);
}

// A till on the computer's processes, with certified invoicing on, series
// A, closing tickets of one line as the collection does: number and record
// in one transaction with the chain row, then the declaration. Its clock is
// the computer's, or with `reloj_compartido` the one it shares with its
// signing program (fiscal/reloj_compartido.h), for a till alone in its
// process whose waits are all waits on its signer.
class CajaEnVivo {
 public:
  CajaEnVivo(const std::string& carpeta, const std::string& cadena, const std::string& caja,
             bool reloj_compartido = false) {
    std::unique_ptr<platform::Clock> reloj;
    if (reloj_compartido) {
      reloj = std::make_unique<RelojCompartido>(carpeta + "/Durlix");
    } else {
      reloj = platform::NewSystemClock();
    }
    Plataforma plataforma = PlataformaPrueba(carpeta, carpeta, std::move(reloj));
    plataforma.procesos = platform::NewPosixProcessControl();
    p_ = std::make_unique<Programa>(std::move(plataforma));
    // The folders the fiscal close needs, in building order.
    for (auto instala : {InstalaNucleo, InstalaDatos, InstalaConfiguracion, InstalaMaestros,
                         InstalaReglasVenta, InstalaArranque, InstalaFiscal}) {
      instala(*p_);
    }
    Programa& p = *p_;
    p.Parte<AjustesPedidos>().CajaDefecto = caja;
    p.Parte<AjustesVenta>().Serie = "A";
    p.Nucleo().EsSqlServer = true;
    p.Parte<RutasYNombreBase>().RutaServidor = "LOCAL";
    p.Parte<RutasYNombreBase>().NombreBase = "ZUPBASE";
    p.Parte<AjustesSistema>().RutaServidorSql = "LOCAL";
    p.Ajustes().Save(kAplicacionAjustes, kSeccionInstalacion, "ClaveCertificacion",
                     kClaveFiscalPrueba);
    ConectarBaseDatos(p, cadena);
    CargaTiposIva(p);
    auto& fc = p.Parte<EstadoFacturacionCertificada>();
    fc.FacturacionCertificada = true;
    fc.HayFacturacionCertificada = true;
    fc.RutaProgramaFirma = LeeRutaFirmador(p);
  }
  ~CajaEnVivo() {
    if (p_) p_->Procesos().EndByExecutable(p_->Rutas().ToHost(Fc().RutaProgramaFirma));
  }

  Programa& p() { return *p_; }
  EstadoFacturacionCertificada& Fc() { return p_->Parte<EstadoFacturacionCertificada>(); }
  // The signing program's folder on the host.
  std::string Durlix() { return p_->CarpetaPrograma() + "/Durlix"; }
  void ModoFirmador(const std::string& modo) { EscribirTodo(Durlix() + "/modo.txt", modo + "\n"); }

  // The sale recorded with its chain row; "" when the fiscal half refused
  // it (nothing recorded).
  std::string Registra() {
    Programa& p = *p_;
    IniciaTransaccion(p);
    const std::string numero = SiguienteNumeroDocumento(p, "A", "1");
    GrabaSiguienteCodigo(p, numero, "TA");
    const std::string id = "TA" + RellenaCeros13(numero);
    platform::Connection& c = DE(p).Connection1();
    c.Execute(
        "INSERT INTO VentasSinZeta (Documento, Tipo, Serie, Numero, Fecha, Hora, Cliente, IVA, "
        "Importe) VALUES (?, 'T', 'A', ?, '2026-12-15', '10:30:00', '0', 0, 1.5)",
        {id, std::stoi(numero)});
    c.Execute(
        "INSERT INTO LineasVentasSinZeta (Documento, DESCRIPCION, Cantidad, PUnitario, "
        "IvaArticulo, Numerico) VALUES (?, 'Cafe', 1, 1.5, 10, 1.5)",
        {id});
    if (!RegistraCierreFiscal(p, id)) {
      DeshaceTransaccion(p);
      return "";
    }
    ConfirmaTransaccion(p);
    return id;
  }
  // One ticket closed whole.
  std::string Cierra() {
    const std::string id = Registra();
    if (!id.empty()) DeclaraCierreFiscal(*p_, id);
    return id;
  }

 private:
  std::unique_ptr<Programa> p_;
};

#endif  // ZOV_TESTS_FISCAL_CAJA_EN_VIVO_H_
