#include "dialogos/instalacion.h"

#include <memory>
#include <string>

#include "core/dialogos.h"
#include "core/programa.h"
#include "dialogos/botella_vip.h"
#include "dialogos/calificadores.h"
#include "dialogos/camareros_multi.h"
#include "dialogos/combinacion.h"
#include "dialogos/combinado_tienda.h"
#include "dialogos/comida_rapida.h"
#include "dialogos/menu_platos.h"
#include "dialogos/plano_lista.h"
#include "dialogos/plano_numero.h"
#include "dialogos/platos.h"
#include "dialogos/tipo_repetir.h"
#include "entry/combinados.h"
#include "entry/comida_rapida.h"
#include "entry/licores.h"
#include "entry/menus.h"
#include "entry/pasos_linea.h"
#include "tables/plano_mesas.h"

void InstalaDialogos(Programa& p) {
  AnfitrionDialogos& anfitrion = p.Parte<AnfitrionDialogos>();
  // The choice among several operators.
  anfitrion.Registra("FrmCamareroGraficoMulti",
                     [](Programa& q) { return std::make_unique<FrmCamareroGraficoMulti>(q); });
  // The course dialogs and the line editor's flag they set.
  p.Registra<EstadoModificarLinea>();
  anfitrion.Registra("FrmPlatos", [](Programa& q) { return std::make_unique<FrmPlatos>(q); });
  anfitrion.Registra("FRmCambioPlatos",
                     [](Programa& q) { return std::make_unique<FRmCambioPlatos>(q); });
  // The shop sizes and colours, with what its callers set.
  p.Registra<DatosCombinadoTienda>();
  anfitrion.Registra("FrmCombinadoTienda",
                     [](Programa& q) { return std::make_unique<FrmCombinadoTienda>(q); });
  // The table plans by number and as a list. The graphic plan is left
  // absent: it would draw each table where it stands in its room, and
  // nothing the sales screen hands it or reads back says how the tables'
  // positions are to be read; choosing it logs the plan key's error.
  anfitrion.Registra(kPlanoNumero,
                     [](Programa& q) { return std::make_unique<FrmPlaningNumero>(q); });
  anfitrion.Registra(kPlanoLista, [](Programa& q) { return std::make_unique<FrmPlaningLista>(q); });
  // The repeat-type choice.
  anfitrion.Registra("FrmSeleccTipoRepetir",
                     [](Programa& q) { return std::make_unique<FrmSeleccTipoRepetir>(q); });
  // The liquor roads hand the size-and-colour form its master article.
  p.Parte<ServiciosLicores>().PreparaCombinadoTienda =
      [&p](const std::string& tarifa, const std::string& descripcion, const std::string& codigo,
           double unidades) {
        DatosCombinadoTienda& datos = p.Parte<DatosCombinadoTienda>();
        datos.TarifaAplicar = tarifa;
        datos.DescripcionArticuloMaster = descripcion;
        datos.CodigoArticulo = codigo;
        datos.CantidadArticulo = unidades;
      };
  // The article entry's choice dialogs: modifiers, menu courses,
  // combination components, fast-food components, VIP bottle.
  anfitrion.Registra(kDialogoCalificadores,
                     [](Programa& q) { return std::make_unique<FrmCalificadores>(q); });
  anfitrion.Registra(kDialogoMenu, [](Programa& q) { return std::make_unique<FrmMenus>(q); });
  anfitrion.Registra(kDialogoCombinacion,
                     [](Programa& q) { return std::make_unique<FrmCombinacion>(q); });
  anfitrion.Registra(kDialogoComidaRapida,
                     [](Programa& q) { return std::make_unique<FrmComidaRapida>(q); });
  anfitrion.Registra(kDialogoBotellaVip,
                     [](Programa& q) { return std::make_unique<FrmBotellaVip>(q); });
}
