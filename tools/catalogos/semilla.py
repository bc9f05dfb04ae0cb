"""Partidas semilla con su análisis completo (leyes sociales 45 %, sin varios)."""


def _fila(descripcion, unidad, cantidad, precio):
    return {"descripcion": descripcion, "unidad": unidad, "cantidad": cantidad, "precioUnitario": precio}


def _partida(capitulo, nombre, unidad, precio, materiales=(), equipos=(), mano_obra=()):
    return {
        "capitulo": capitulo, "nombre": nombre, "unidad": unidad, "precio": precio,
        "apu": {"materiales": [_fila(*f) for f in materiales], "equipos": [_fila(*f) for f in equipos],
                "manoObra": [_fila(*f) for f in mano_obra], "varios": [], "leyesSocialesPct": 45},
    }


SEMILLA = [
    _partida("Obras preliminares", "Trazado y replanteo de ejes", "m2", 1200,
             materiales=[("Estacas y lienzas", "gl", 0.02, 8000)], mano_obra=[("Jornal + trazador", "hd", 0.01, 42000)]),
    _partida("Movimiento de tierras", "Excavación a máquina en terreno común", "m3", 4200,
             equipos=[("Retroexcavadora", "hm", 0.05, 55000)], mano_obra=[("Jornal", "hd", 0.02, 32000)]),
    _partida("Movimiento de tierras", "Relleno estructural compactado", "m3", 12500,
             materiales=[("Estabilizado CBR 80", "m3", 1.2, 8500)], equipos=[("Placa compactadora", "hm", 0.08, 12000)],
             mano_obra=[("Jornal", "hd", 0.03, 32000)]),
    _partida("Hormigones", "Hormigón de emplantillado H5", "m3", 95000,
             materiales=[("Hormigón premezclado H5", "m3", 1.02, 78000)],
             mano_obra=[("Concretero + jornal", "hd", 0.25, 38000)]),
    _partida("Hormigones", "Hormigón G25 en fundaciones", "m3", 135000,
             materiales=[("Hormigón premezclado G25", "m3", 1.03, 98000)],
             equipos=[("Vibrador de inmersión", "hm", 0.15, 6000)], mano_obra=[("Cuadrilla hormigón", "hd", 0.45, 42000)]),
    _partida("Hormigones", "Moldaje en fundaciones", "m2", 14500,
             materiales=[("Terciado estructural 15 mm (prorrateo)", "m2", 0.35, 12000),
                         ("Clavos y desmoldante", "gl", 0.05, 5000)],
             mano_obra=[("Carpintero de obra", "hd", 0.18, 45000)]),
    _partida("Hormigones", "Acero de refuerzo A630-420H", "kg", 1350,
             materiales=[("Barra de acero A630-420H", "kg", 1.05, 950), ("Alambre negro N°18", "kg", 0.02, 1500)],
             mano_obra=[("Enfierrador", "hd", 0.004, 45000)]),
    _partida("Albañilería", "Albañilería de ladrillo fiscal", "m2", 28000,
             materiales=[("Ladrillo fiscal", "un", 45, 320), ("Mortero de pega", "m3", 0.03, 85000)],
             mano_obra=[("Albañil + jornal", "hd", 0.22, 44000)]),
    _partida("Tabiquería", "Tabique metalcon con yeso-cartón 2 caras", "m2", 22000,
             materiales=[("Perfiles Metalcon (montante/canal)", "m2", 1.05, 6500),
                         ("Plancha yeso-cartón 15 mm", "m2", 2.1, 4200), ("Tornillos y fijaciones", "gl", 0.05, 4000)],
             mano_obra=[("Instalador tabiques", "hd", 0.2, 42000)]),
    _partida("Pavimentos", "Radier de hormigón e=10 cm", "m2", 16500,
             materiales=[("Hormigón H20", "m3", 0.1, 92000), ("Polietileno + malla ACMA", "m2", 1.05, 3500)],
             mano_obra=[("Cuadrilla radier", "hd", 0.1, 40000)]),
    _partida("Terminaciones", "Pavimento cerámico incl. adhesivo y fragüe", "m2", 21000,
             materiales=[("Cerámica de piso", "m2", 1.08, 9500), ("Adhesivo y fragüe", "gl", 1, 3800)],
             mano_obra=[("Ceramista", "hd", 0.16, 44000)]),
    _partida("Terminaciones", "Pintura látex 2 manos en muros", "m2", 4200,
             materiales=[("Pintura látex + pasta muro", "gl", 0.12, 18000)], mano_obra=[("Pintor", "hd", 0.04, 42000)]),
    _partida("Cubiertas", "Cubierta plancha zinc acanalada 0.4 mm", "m2", 15500,
             materiales=[("Plancha zinc acanalada 0.4", "m2", 1.15, 8500), ("Fijaciones y golillas", "gl", 0.05, 6000)],
             mano_obra=[("Instalador cubierta", "hd", 0.09, 43000)]),
    _partida("Instalaciones", "Punto de agua potable en PPR", "pto", 28000,
             materiales=[("Cañería y fittings PPR", "gl", 1, 12000)], mano_obra=[("Gásfiter", "hd", 0.3, 48000)]),
    _partida("Terminaciones", "Puerta placarol 70x200 incl. marco y quincallería", "un", 78000,
             materiales=[("Puerta placarol + marco", "un", 1, 52000), ("Cerradura y bisagras", "un", 1, 12000)],
             mano_obra=[("Carpintero terminaciones", "hd", 0.2, 45000)]),
    _partida("Terminaciones", "Ventana aluminio corredera con cristal", "m2", 68000,
             materiales=[("Ventana aluminio + cristal 4 mm", "m2", 1, 52000)],
             mano_obra=[("Instalador ventanas", "hd", 0.25, 44000)]),
]
