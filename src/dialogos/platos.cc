#include "dialogos/platos.h"

#include <string>
#include <vector>

#include "core/programa.h"
#include "core/ventanas.h"
#include "data/sesion_venta.h"
#include "platform/regional_numbers.h"
#include "station/grupos_plato.h"

namespace {

constexpr int32_t kAnchoRejilla = 2535;
constexpr int32_t kAltoFilaPlatos = 500;
constexpr int32_t kAltoFilaCambio = 450;
// The background the flashing starts from.
constexpr int32_t kFondoRojo = 255;
// &H80FFFF, the colour of the row that takes the group away.
const std::string kColorAnulacion = "8454143";

// Code, description and colour; only the description is seen.
void ColumnasGrupos(platform::FlexGrid& rejilla) {
  rejilla.SetCols(3);
  rejilla.SetColWidth(0, 0);
  rejilla.SetColWidth(1, kAnchoRejilla);
  rejilla.SetColWidth(2, 0);
  rejilla.SetWidth(kAnchoRejilla);
}

void FilaGrupo(platform::FlexGrid& rejilla, int32_t fila, const GrupoPlato& grupo,
               int32_t alto_fila) {
  rejilla.SetTextMatrix(fila, 0, grupo.Codigo);
  rejilla.SetTextMatrix(fila, 1, grupo.Descripcion);
  rejilla.SetTextMatrix(fila, 2, grupo.Color);
  rejilla.SetRowHeight(fila, alto_fila);
}

// LlenaRejillaGrupos: one row per course type, from row 0, its description
// on its colour. A colour that is not a number raises the conversion's
// error with the rows before it filled.
void LlenaRejillaGrupos(platform::FlexGrid& rejilla, const std::vector<GrupoPlato>& grupos,
                        int32_t alto_fila) {
  ColumnasGrupos(rejilla);
  rejilla.SetRows(static_cast<int32_t>(grupos.size()));
  for (size_t i = 0; i < grupos.size(); ++i) {
    const int32_t fila = static_cast<int32_t>(i);
    FilaGrupo(rejilla, fila, grupos[i], alto_fila);
    rejilla.SetRow(fila);
    rejilla.SetCol(1);
    rejilla.SetCellBackColor(platform::CLng(grupos[i].Color));
  }
  rejilla.SetHeight(static_cast<int32_t>(grupos.size()) * alto_fila);
}

// The course grids have no heading row or column: every row is a course.
void DisenoRejillaGrupos(platform::FlexGrid& rejilla) {
  rejilla.SetFixedRows(0);
  rejilla.SetFixedCols(0);
  ColumnasGrupos(rejilla);
}

void GrupoDeFila(SesionVenta& venta, const platform::FlexGrid& rejilla, int32_t fila) {
  venta.EligeGrupo(
      {rejilla.TextMatrix(fila, 0), rejilla.TextMatrix(fila, 1), rejilla.TextMatrix(fila, 2)});
}

}  // namespace

FrmPlatos::FrmPlatos(Programa& p) : platform::Form(p.Pantalla(), "FrmPlatos"), p_(p) {
  Move(8640, 2760, kAnchoRejilla, kAltoFilaPlatos + 735);
  DisenoRejillaGrupos(MSHPlatos);
  MSHPlatos.Move(0, 0, kAnchoRejilla, kAltoFilaPlatos);
  MSHPlatos.SetFontName("Arial");
  MSHPlatos.SetFontSize(12);
  Command1.SetCaption("Anula Asignación de Grupos");
  Command1.Move(0, kAltoFilaPlatos, kAnchoRejilla, 735);
  MSHPlatos.Click = [this] {
    GrupoDeFila(p_.Parte<SesionVenta>(), MSHPlatos, MSHPlatos.Row());
    Unload();
  };
  Command1.Click = [this] {
    p_.Parte<SesionVenta>().ActivaGrupoPlatos(false);
    Unload();
  };
}

void FrmPlatos::Form_Load() {
  Command1.SetVisible(true);
  SetLeft(8640);
  SetTop(2760);
  LlenaRejillaGrupos(MSHPlatos, p_.Parte<GruposPlatoDatos>().GruposPlato, kAltoFilaPlatos);
  SetWidth(MSHPlatos.Width());
  Command1.SetWidth(MSHPlatos.Width());
  // The key sits under the grid, whose height follows the course types.
  Command1.SetTop(MSHPlatos.Height());
  SetHeight(MSHPlatos.Height() + Command1.Height());
}

FRmCambioPlatos::FRmCambioPlatos(Programa& p)
    : platform::Form(p.Pantalla(), "FRmCambioPlatos"), p_(p) {
  Move(4920, 1440, 5400, 8400);
  SetBackColor(kFondoRojo);
  FrameCentrado.Move(240, 240, 4920, 7920);
  FrameCentrado.SetBackColor(0xFFFFFF);
  for (platform::Control* c :
       std::vector<platform::Control*>{&Label2, &Label3, &MsAnulacion, &MSHPlatos}) {
    c->SetContainer(&FrameCentrado);
    c->SetFontName("Arial");
    c->SetFontSize(12);
  }
  Label2.Move(240, 240, 4440, 495);
  Label2.SetFontBold(true);
  Label2.SetCaption("Cambio de Orden De plato para ");
  Label3.Move(240, 780, 4440, 975);
  const int32_t izquierda = (4920 - kAnchoRejilla) / 2;
  DisenoRejillaGrupos(MsAnulacion);
  MsAnulacion.Move(izquierda, 1920, kAnchoRejilla, kAltoFilaCambio);
  DisenoRejillaGrupos(MSHPlatos);
  MSHPlatos.Move(izquierda, 2640, kAnchoRejilla, kAltoFilaCambio);
  Timer1.SetInterval(250);
  Timer1.Timer = [this] { ParpadeaFondo(*this, ContadorParpadeo); };
  MsAnulacion.Click = [this] { EligeGrupo(MsAnulacion, 0); };
  MSHPlatos.Click = [this] { EligeGrupo(MSHPlatos, MSHPlatos.Row()); };
}

void FRmCambioPlatos::Form_Load() {
  ContadorParpadeo = 0;
  ColumnasGrupos(MsAnulacion);
  MsAnulacion.SetRows(1);
  FilaGrupo(MsAnulacion, 0, GrupoPlato{"0", "Anular Grupo", kColorAnulacion}, kAltoFilaCambio);
  const GruposPlatoDatos& grupos = p_.Parte<GruposPlatoDatos>();
  LlenaRejillaGrupos(MSHPlatos, grupos.GruposPlato, kAltoFilaCambio);
  // Of several course types with the code, the loop of the fill would have
  // kept the last one.
  const GrupoPlato* actual =
      BuscaGrupoPlato(grupos, p_.Nucleo().ParametroDialogo, CoincidenciaGrupo::kUltima);
  RedondeaFormulario(*this, 25);
  RedondeaControl(FrameCentrado, false);
  Label2.SetCaption("Cambio de Orden De plato para ");
  Label3.SetCaption(p_.Nucleo().TextoMensaje + " que esta en los " +
                    (actual != nullptr ? actual->Descripcion : std::string()));
}

void FRmCambioPlatos::EligeGrupo(const platform::FlexGrid& rejilla, int32_t fila) {
  p_.Parte<EstadoModificarLinea>().ModificadoAlgo = true;
  GrupoDeFila(p_.Parte<SesionVenta>(), rejilla, fila);
  Unload();
}
