/*
 * Holds the tariff timetable in one flat vector and fills it from the database at start-up.
 * CargaHorariosTarifa dimensions the vector, then walks the record set and the three indexes in
 * step, writing through the same checked operator() that readers use. The id order of the rows
 * alone decides where each one lands.
 */
#include "config/horarios_tarifa.h"

#include "core/programa.h"
#include "platform/error.h"
#include "platform/regional.h"
#include "platform/variant.h"

namespace {

int16_t Entero(const platform::Variant& v) { return platform::CInt(v.AsDouble()); }

}  // namespace

void HorariosTarifaMemoria::ReDim() { franjas_.assign(kFilasHorarios, FranjaHorario{}); }

FranjaHorario& HorariosTarifaMemoria::operator()(int horario, int dia, int franja) {
  // Each index is checked on its own because a wrong one can still give a valid position: (1, 8,
  // 1) would compute 336, the place of (2, 1, 1).
  if (franjas_.empty() || horario < 1 || horario > kHorariosTarifa || dia < 1 ||
      dia > kDiasHorario || franja < 1 || franja > kFranjasDia) {
    platform::Raise(platform::kSubscriptOutOfRange);
  }
  // The slot varies fastest, then the day, then the schedule: (2, 3, 5) gives ((1 * 7) + 2) * 48 +
  // 4 = 436, and the last record, (10, 7, 48), gives 3359.
  const int indice = ((horario - 1) * kDiasHorario + (dia - 1)) * kFranjasDia + (franja - 1);
  return franjas_[static_cast<size_t>(indice)];
}

const FranjaHorario& HorariosTarifaMemoria::operator()(int horario, int dia, int franja) const {
  return const_cast<HorariosTarifaMemoria&>(*this)(horario, dia, franja);
}

void CargaHorariosTarifa(Programa& p, PasoInicio& paso) {
  HorariosTarifaMemoria& horarios = p.Parte<HorariosTarifaMemoria>();
  paso([&] { horarios.ReDim(); });
  paso([&] { DE(p).Ejecuta(kListadoHorarios, {}); });
  platform::Recordset& rs = DE(p).Rs(kListadoHorarios.Nombre);
  for (int h = 1; h <= kHorariosTarifa && !paso.Terminado(); ++h) {
    for (int d = 1; d <= kDiasHorario && !paso.Terminado(); ++d) {
      for (int f = 1; f <= kFranjasDia && !paso.Terminado(); ++f) {
        paso([&] { horarios(h, d, f).Codigo = Entero(rs["Codigo"]); });
        paso([&] { horarios(h, d, f).Dia = Entero(rs["Dia"]); });
        paso([&] { horarios(h, d, f).HoraFin = rs["HoraFin"].AsDateTime(); });
        paso([&] { horarios(h, d, f).HoraIni = rs["HoraIni"].AsDateTime(); });
        paso([&] { horarios(h, d, f).Tarifa = Entero(rs["Tarifa"]); });
        // The move is a statement apart from the copies, so a field that fails to convert does not
        // hold the row back and later rows still meet their own records.
        paso([&] { rs.MoveNext(); });
      }
    }
  }
  paso([&] { rs.Close(); });
}
