"""Familias de materiales y equipos: de "Sin clasificar" a "Cañerías de cobre"."""

from base import B, P, Fijo

DIAM_PVC = [("20 mm", 0.5), ("25 mm", 0.65), ("32 mm", 0.9), ("40 mm", 1.2), ("50 mm", 1.6),
            ("63 mm", 2.3), ("75 mm", 3.1), ("90 mm", 4.2), ("110 mm", 5.8)]
PULG = [("1/2\"", 1.0), ("3/4\"", 1.45), ("1\"", 2.1), ("1 1/4\"", 3.2), ("1 1/2\"", 4.1),
        ("2\"", 6.0), ("2 1/2\"", 9.5), ("3\"", 13.0), ("4\"", 21.0)]

F = {}

F["Sin clasificar"] = [
    Fijo("Cinta selladora bentonítica", "ml", 4500),
    Fijo("Material aportado por el mandante", "C/U", 0),
    B("C/U", 24,
      P("Junta de dilatación {} {}", 3800, [("PVC", 1), ("neopreno", 1.6)],
        [("15 mm", 1), ("20 mm", 1.2), ("25 mm", 1.4)]),
      P("Tapagoteras {} para losa", 2500, [("de fierro", 1), ("de PVC", 0.7)]),
      P("Separador de enfierradura {} {}", 90, [("plástico", 1), ("de mortero", 1.8)],
        [("2 cm", 1), ("2,5 cm", 1.1), ("3 cm", 1.2), ("5 cm", 1.6)]),
      P("Pasada de losa {} {}", 4200, [("PVC", 1)], [("75 mm", 1), ("110 mm", 1.5)]),
      P("Letrero de obra {}", 180000, [("2,0 x 3,0 m", 1), ("1,2 x 2,4 m", 0.6)]),
      P("Baño químico {}", 95000, [("arriendo mensual", 1), ("con lavamanos, arriendo mensual", 1.4)]),
      P("Tapa registro {} {}", 12000, [("hormigón", 1), ("fierro fundido", 3.2)],
        [("40 x 40", 1), ("60 x 60", 1.8)])),
    B("Unidad", 6,
      P("Gancho de izaje {}", 6500, [("Ø 12 mm", 1), ("Ø 16 mm", 1.4), ("Ø 20 mm", 2)]),
      P("Inserto metálico para {}", 3200, [("baranda", 1), ("anclaje de fachada", 1.5),
                                           ("escalera", 1.3)])),
    B("GL", 5,
      P("Flete {}", 45000, [("camión 3/4 dentro de la ciudad", 1), ("camión rampla", 4),
                            ("camioneta", 0.5), ("grúa horquilla", 2.5), ("interregional", 9)])),
    B("M3", 2,
      P("Retiro de escombros en {}", 18000, [("camión tolva 10 m3", 1), ("batea 15 m3", 0.9)])),
    B("Kg", 3,
      P("Clavo de acero para hormigón {}", 4200, [("1\"", 1), ("2\"", 0.95), ("3\"", 0.9)])),
]

F["Accesorio de Riego"] = [
    B("C/U", 4,
      P("{}", 1, [("Aspersor emergente 1/2\" radio 4,5 m", 3900), ("Gotero autocompensado 4 l/h", 160),
                  ("Programador de riego 4 estaciones", 48000),
                  ("Válvula solenoide 1\" para riego", 26500)])),
]

F["Accesorios baños"] = [
    B("C/U", 26,
      P("{} {}", 1, [("Portarrollo", 8500), ("Toallero barra 60 cm", 14500), ("Jabonera", 7200),
                     ("Percha doble", 5600), ("Portacepillos", 6400), ("Repisa de vidrio 50 cm", 12800),
                     ("Barra de apoyo recta 60 cm", 21900), ("Barra de apoyo abatible 75 cm", 58900),
                     ("Espejo biselado 60 x 80 cm", 32000), ("Dispensador de jabón", 11900),
                     ("Dispensador de toalla de papel", 26900), ("Secador de manos eléctrico", 89900),
                     ("Portarrollo jumbo", 19900)],
        [("cromado", 1), ("acero inoxidable", 1.35)])),
]

F["Accesorios Calderas Murales"] = [
    B("C/U", 82,
      P("Kit {} para caldera mural {}", 24000,
        [("salida coaxial 60/100", 1), ("extensión coaxial 1 m", 0.8), ("codo coaxial 90°", 0.7),
         ("terminal de fachada", 0.9), ("doble flujo 80/80", 1.6), ("de conexión hidráulica", 1.1)],
        [("24 kW", 1), ("28 kW", 1.05), ("32 kW", 1.1)]),
      P("{} caldera mural {}", 1,
        [("Termostato ambiente programable", 38000), ("Termostato ambiente inalámbrico", 74000),
         ("Vaso de expansión 8 l", 36000), ("Válvula de seguridad 3 bar", 9800),
         ("Placa electrónica de control", 145000), ("Intercambiador de placas", 98000),
         ("Bomba circuladora", 128000), ("Sonda NTC", 12500), ("Electrodo de encendido", 14900),
         ("Presostato de aire", 32000), ("Ventilador extractor", 112000),
         ("Válvula de gas", 135000), ("Válvula de tres vías", 86000), ("Manómetro", 11000)],
        [("24 kW", 1), ("28 kW", 1.05), ("32 kW", 1.12), ("condensación", 1.25)]),
      P("{} para caldera mural", 1,
        [("Filtro magnético 3/4\"", 39000), ("Llave de llenado", 8900), ("Sifón de condensados", 12900),
         ("Neutralizador de condensados", 64000), ("Soporte mural de fijación", 18900), ("Kit de llaves de servicio", 29900),
         ("Plantilla de montaje", 22900), ("Cubrecañerías inferior", 15900), ("Sonda exterior", 24900),
         ("Módulo de zonas", 119000)])),
]

F["Accesorios y fitting PVC"] = [
    B("C/U", 18,
      P("{} PVC hidráulico {}", 1, [("Codo 90°", 380), ("Tee", 520), ("Copla", 260)],
        [d for d in DIAM_PVC[:6]])),
]

F["Accesosrios y fittings en bronce"] = [
    B("C/U", 4,
      P("{} bronce {}", 1, [("Terminal HI", 2400), ("Unión americana", 6900)],
        [("1/2\"", 1), ("3/4\"", 1.5)])),
]

F["Acero de construccion"] = [
    Fijo("Fierro de construcción A63-42H", "Kg", 550),
    B("Kg", 4,
      P("Fierro {} A63-42H (dimensionado)", 780, [("estriado Ø 8 mm", 1.08), ("estriado Ø 10 mm", 1.04),
                                                   ("estriado Ø 12 mm", 1), ("estriado Ø 16 mm", 0.98)])),
    B("Tira", 20,
      P("Barra estriada A630-420H {} x {}", 1,
        [("Ø 8 mm", 2450), ("Ø 10 mm", 3800), ("Ø 12 mm", 5450), ("Ø 16 mm", 9700),
         ("Ø 18 mm", 12300), ("Ø 22 mm", 18400), ("Ø 25 mm", 23800), ("Ø 28 mm", 29800),
         ("Ø 32 mm", 38900), ("Ø 36 mm", 49200)],
        [("6 m", 1), ("12 m", 2)])),
]

F["Acero en perfiles"] = [Fijo("Barra lisa A440-280H Ø 6 mm x 6 m", "Barra", 1490)]

F["Acero Inoxidable"] = [
    B("Pl", 2, P("Plancha acero inoxidable AISI 304 {} 1000 x 2000 mm", 1,
                 [("0,8 mm", 118000), ("1,5 mm", 214000)])),
    B("Tira", 2, P("Tubo acero inoxidable AISI 304 {} x 6 m", 1,
                   [("Ø 1 1/2\" x 1,5 mm", 62000), ("Ø 2\" x 1,5 mm", 84000)])),
]

F["Adhesivos"] = [
    B("Saco", 14,
      P("Adhesivo en polvo {} {}", 1,
        [("para cerámica piso-muro", 5200), ("para porcelanato", 9800), ("para cerámica en fachada", 11900),
         ("flexible para piso radiante", 14500), ("para piedra y mármol", 12400),
         ("para bloques de hormigón celular", 9900), ("blanco para mosaico vítreo", 13900)],
        [("saco 25 kg", 1), ("saco 20 kg", 0.85)])),
    B("Gal", 5,
      P("{} galón", 1, [("Adhesivo de contacto", 21900), ("Adhesivo para alfombra", 16900),
                        ("Adhesivo para piso vinílico", 18900), ("Cola fría para madera", 14900),
                        ("Adhesivo para cielo americano", 17900)])),
    B("C/U", 16,
      P("{} {}", 1, [("Adhesivo de montaje", 4200), ("Adhesivo epóxico bicomponente", 6900),
                     ("Adhesivo para PVC", 3600), ("Adhesivo instantáneo", 1900),
                     ("Cola fría vinílica", 2400), ("Adhesivo para espejos", 5400),
                     ("Adhesivo poliuretano para madera", 6200), ("Adhesivo para cerámica en pasta", 4900)],
        [("tubo 300 ml", 1), ("envase 1 kg", 2.1)])),
    B("Kg", 4, P("Pegamento {} a granel", 1, [("en pasta para cerámica", 1900),
                                              ("para papel mural", 3400), ("para poliestireno", 2900),
                                              ("para baldosa microvibrada", 1500)])),
]

F["Aditivos e impermeabilizantes"] = [
    B("Gal", 1, P("{}", 1, [("Impermeabilizante hidrófugo para mortero galón 4 l", 14900)])),
    B("Lt", 2, P("{}", 1, [("Hidrorrepelente para fachadas (litro)", 6900),
                          ("Puente de adherencia epóxico (litro)", 11800)])),
]

F["Aditivos sika o similar"] = [
    B("Kg", 4, P("{} (kg)", 1, [("Acelerante de fraguado en polvo", 2900), ("Mortero de reparación estructural", 1450),
                                ("Grout cementicio fluido", 980), ("Fibra de polipropileno para hormigón", 11900)])),
    B("Gal", 6, P("{} galón 4 l", 1, [("Plastificante para hormigón", 9800), ("Impermeabilizante integral", 11500),
                                      ("Desmoldante para moldajes", 8900), ("Membrana de curado", 10900),
                                      ("Anticongelante para hormigón", 12400), ("Imprimante asfáltico", 13900)])),
    B("Tineta", 8, P("{} tineta {}", 1, [("Impermeabilizante acrílico para techos", 64000),
                                          ("Membrana cementicia flexible", 52000),
                                          ("Desmoldante para moldajes", 39000),
                                          ("Emulsión asfáltica", 34000)], [("18 l", 1), ("20 kg", 1.05)])),
    B("C/U", 26,
      P("{} {}", 1, [("Sello poliuretano para juntas", 7900), ("Sello acrílico pintable", 3900),
                     ("Adhesivo epóxico de anclaje", 16900), ("Mortero epóxico de nivelación", 38900),
                     ("Aditivo expansor para grout", 8900), ("Retardador de fraguado", 9400),
                     ("Superplastificante", 12400), ("Impermeabilizante de cristalización", 28900),
                     ("Reparador de hormigón de fraguado rápido", 8900), ("Cinta hidroexpansiva para juntas", 19900),
                     ("Sello elástico de silicona neutra", 6900), ("Masilla elástica bituminosa", 5900),
                     ("Limpiador de eflorescencias", 7400)],
        [("envase 1", 1), ("envase 5", 4.4)])),
]

F["Aislantes"] = [
    B("Rollo", 5, P("Lana de vidrio {} rollo {}", 1, [("con papel", 28000), ("sin papel", 24000),
                                                       ("con foil de aluminio", 36000)],
                    [("50 mm x 1,2 x 12 m", 1), ("80 mm x 1,2 x 9 m", 1.35)])),
    B("M2", 4, P("Lana mineral {} (m2)", 1, [("colchoneta 50 mm", 4200), ("colchoneta 100 mm", 7900),
                                             ("panel rígido 40 mm", 8900), ("panel rígido 50 mm", 10400)])),
    B("Pl", 3, P("Plancha de poliestireno extruido {} 0,6 x 1,2 m", 1, [("20 mm", 5900), ("30 mm", 8200),
                                                                        ("50 mm", 12800)])),
]

F["Aislapol"] = [
    B("Plancha", 11, P("Plancha aislapol {} 1 x 0,5 m {}", 1,
                  [("10 mm", 460), ("15 mm", 650), ("20 mm", 860), ("25 mm", 1080), ("30 mm", 1290),
                   ("40 mm", 1690), ("50 mm", 2100), ("100 mm", 4150)],
                  [("densidad 10 kg/m3", 1), ("densidad 15 kg/m3", 1.45)])),
]

F["Alambres"] = [
    B("Kg", 8, P("Alambre {} N° {}", 1, [("negro recocido", 1450), ("galvanizado", 1890)],
                 [("18", 1), ("16", 0.96), ("14", 0.93), ("12", 0.9)])),
    B("Rollo", 4, P("Alambre {} rollo {}", 1, [("púa galvanizado", 24900), ("liso galvanizado N° 10", 18900)],
                    [("250 m", 1), ("500 m", 1.9)])),
]

F["Alfombras y cubrepisos"] = [
    B("M2", 27, P("Alfombra {} {}", 1,
                  [("bucle", 7900), ("cut pile", 9900), ("de alto tráfico", 11900), ("en palmetas 50 x 50", 15900),
                   ("de nylon", 13400), ("de polipropileno", 6900), ("antideslizante para exterior", 12900),
                   ("boucle con respaldo de goma", 10900), ("de lana", 38900)],
                  [("gris", 1), ("beige", 1), ("grafito", 1.02)])),
]

F["Arboles"] = [
    B("C/U", 12, P("{} en bolsa {}", 1, [("Quillay", 9900), ("Peumo", 10900), ("Maitén", 11900),
                                        ("Liquidámbar", 14900), ("Jacarandá", 16900), ("Acacia de Constantinopla", 12900)],
                   [("1,5 m", 1), ("2,5 m", 2.4)])),
]

F["Arboles y arbustos"] = [
    B("C/U", 41, P("{} en bolsa {}", 1,
                   [("Pitosporo", 2900), ("Laurel de flor", 3400), ("Romero", 1900), ("Lavanda", 2200),
                    ("Abutilón", 3900), ("Escalonia", 2700), ("Ligustrina", 2100), ("Photinia", 4600),
                    ("Boj", 3900), ("Crespón", 12900), ("Olivo", 18900), ("Palmera washingtonia", 24900),
                    ("Buganvilia", 5900), ("Jazmín de leche", 3400)],
                   [("N° 3", 1), ("N° 10", 2.6), ("N° 25", 5.5)])),
]

F["Arboles, arbustos, pastos"] = [
    B("M2", 2, P("Pasto en rollo {}", 1, [("mezcla sol", 3900), ("sombra", 4600)])),
    B("C/U", 7, P("{}", 1, [("Festuca glauca en maceta", 1900), ("Stipa tenuissima en maceta", 2100),
                           ("Pennisetum en maceta", 2900), ("Carex en maceta", 2600),
                           ("Cortadera en bolsa", 3400), ("Formio en bolsa", 4900),
                           ("Agapanto en maceta", 2400)])),
]

F["Aridos"] = [
    B("M3", 17, P("{} {}", 1,
                  [("Arena gruesa", 21000), ("Arena fina", 19500), ("Ripio 3/4\"", 22500), ("Gravilla 1/2\"", 23500),
                   ("Grava 1 1/2\"", 21500), ("Bolón desplazador", 18500), ("Maicillo", 16900),
                   ("Base granular CBR 60", 17900), ("Tierra vegetal harneada", 15900)],
                  [("puesto en obra", 1), ("en planta", 0.78)])),
]

F["Artefactos eléctricos"] = [
    B("C/U", 37, P("{} {}", 1,
                   [("Extractor de baño 100 mm", 16900), ("Campana de cocina 60 cm", 79900),
                    ("Encimera eléctrica vitrocerámica 4 platos", 249900), ("Horno eléctrico empotrable 60 l", 289900),
                    ("Termo eléctrico 80 l", 189900), ("Timbre inalámbrico", 9900), ("Citófono 1 botón", 24900),
                    ("Portero eléctrico con cerradura", 59900), ("Ventilador de cielo con luz", 69900),
                    ("Estufa eléctrica convector 2000 W", 39900), ("Secador de manos", 89900),
                    ("Calefactor toallero eléctrico", 119900), ("Extractor de cocina", 29900)],
                   [("estándar", 1), ("línea premium", 1.55), ("línea económica", 0.75)])),
]

F["Artefactos sanitarios"] = [
    B("C/U", 74,
      P("{} {}", 1,
        [("Inodoro one piece", 129900), ("Inodoro con estanque", 69900), ("Inodoro para discapacitados", 149900),
         ("Inodoro infantil NIÑO", 89900), ("Lavamanos con pedestal", 39900), ("Lavamanos de sobreponer", 49900),
         ("Lavamanos mural para discapacitados", 89900), ("Urinario mural", 69900),
         ("Tina acero esmaltado 1,50 m", 119900), ("Tina acrílica 1,70 m", 169900),
         ("Receptáculo de ducha 80 x 80", 79900), ("Bidet", 59900), ("Lavamanos para niño", 44900)],
        [("blanco", 1), ("bone", 1.08), ("línea institucional", 1.18), ("línea económica", 0.72),
         ("línea premium", 1.6), ("color", 1.12)])),
]

F["Automáticos diferenciales"] = [
    B("C/U", 4, P("Protector diferencial {} 30 mA", 1, [("2 x 25 A", 24900), ("2 x 40 A", 27900),
                                                         ("4 x 25 A", 64900), ("4 x 40 A", 69900)])),
]

F["Baldosas y gradas prefabricadas"] = [
    B("M2", 4, P("Baldosa microvibrada {} 40 x 40 (m2)", 1, [("gris", 9400), ("roja", 10200),
                                                              ("podotáctil", 15900), ("granalla", 12900)])),
    B("C/U", 8, P("{}", 1, [("Grada prefabricada de hormigón 1,20 m", 28900), ("Grada prefabricada de hormigón 1,00 m", 24900),
                           ("Peldaño de granito reconstituido 1,20 m", 34900), ("Peldaño con nariz antideslizante 1,00 m", 31900),
                           ("Baldosa podotáctil de alerta 40 x 40", 2900), ("Baldosa podotáctil guía 40 x 40", 2900),
                           ("Remate de escala prefabricado", 19900), ("Contrahuella prefabricada 1,20 m", 12900)])),
]

F["Bombas y motobombas"] = [
    B("C/U", 10, P("{} {}", 1, [("Bomba periférica", 54900), ("Bomba centrífuga", 119900),
                                 ("Bomba sumergible para aguas servidas", 189900), ("Motobomba a bencina 2\"", 259900),
                                 ("Bomba presurizadora", 169900)],
                   [("1/2 HP", 1), ("1 HP", 1.55)])),
]

F["Brocas y hojas de sierras"] = [
    B("C/U", 24, P("{} {}", 1, [("Broca para concreto SDS plus", 3900), ("Broca para metal HSS", 1900),
                                 ("Broca para madera", 2100), ("Sierra copa bimetálica", 7900)],
                   [("6 mm", 1), ("8 mm", 1.2), ("10 mm", 1.5), ("12 mm", 1.9), ("16 mm", 2.8), ("20 mm", 3.9)])),
]

F["Brochas y rodillos"] = [
    B("C/U", 21, P("{} {}", 1, [("Brocha", 1900), ("Rodillo chiporro", 3900), ("Rodillo de espuma", 2400)],
                   [("1\"", 0.7), ("2\"", 1), ("3\"", 1.35), ("4\"", 1.7), ("9 cm", 1.1), ("18 cm", 1.6),
                    ("23 cm", 1.9)])),
]


def _cables():
    tipos = [("THHN", 1), ("NYA", 0.82), ("THW", 0.95), ("EVA libre de halógenos", 1.35)]
    calibres = [("14 AWG", 420), ("12 AWG", 620), ("10 AWG", 980), ("8 AWG", 1590), ("6 AWG", 2490),
                ("4 AWG", 3890), ("2 AWG", 6190)]
    return [
        B("ML", 70,
          P("Cable {} {}", 1, tipos, calibres),
          P("Cable {} {}", 1, tipos, [("1,5 mm2", 360), ("2,5 mm2", 560), ("4 mm2", 890), ("6 mm2", 1290),
                                      ("10 mm2", 2190), ("16 mm2", 3390), ("25 mm2", 5290)]),
          P("Cable multiconductor {} {}", 1, [("NYY 3 x 2,5 mm2", 2490), ("NYY 3 x 4 mm2", 3690),
                                              ("SVT 3 x 1,5 mm2", 1190), ("SVT 2 x 1,5 mm2", 890),
                                              ("RV-K 4 x 6 mm2", 6900), ("XTU 3 x 10 mm2", 8900)],
            [("", 1)]),
          P("Conductor de cobre desnudo {}", 1, [("10 mm2", 1890), ("16 mm2", 2890), ("25 mm2", 4390),
                                                  ("35 mm2", 6090)]),
          P("Cordón {}", 1, [("2 x 0,75 mm2 paralelo", 390), ("2 x 1 mm2 paralelo", 520),
                             ("telefónico 4 hilos", 290), ("UTP cat. 6", 690), ("coaxial RG6", 490)])),
        B("Rollo", 15,
          P("Cable {} {} rollo 100 m", 1, [("THHN", 100), ("NYA", 82), ("EVA libre de halógenos", 135)],
            [("14 AWG", 400), ("12 AWG", 590), ("10 AWG", 940), ("1,5 mm2", 360), ("2,5 mm2", 560)])),
    ]


F["Cables y alambres"] = _cables()

F["Calderas murales"] = [
    B("C/U", 35, P("Caldera mural {} {}", 1,
                   [("a gas natural tiro forzado", 690000), ("a gas licuado tiro forzado", 710000),
                    ("de condensación a gas natural", 1090000), ("de condensación a gas licuado", 1120000),
                    ("solo calefacción a gas natural", 620000), ("mixta de condensación", 1240000),
                    ("eléctrica", 540000)],
                   [("24 kW", 1), ("28 kW", 1.09), ("32 kW", 1.2), ("35 kW", 1.3), ("18 kW", 0.9)])),
]

F["Calefaccion y ventilación"] = [
    B("C/U", 88,
      P("Radiador de aluminio {} {}", 1, [("500 mm", 9900), ("600 mm", 11400), ("700 mm", 12900)],
        [("1 elemento", 1), ("6 elementos", 5.8), ("8 elementos", 7.7), ("10 elementos", 9.5)]),
      P("{} {}", 1, [("Válvula termostática para radiador", 14900), ("Detentor para radiador", 6900),
                     ("Purgador automático", 4900), ("Colector de distribución", 39900),
                     ("Cabezal termostático", 12900), ("Soporte para radiador", 2900),
                     ("Rejilla de ventilación", 3900), ("Celosía de aluminio", 8900),
                     ("Extractor axial", 49900), ("Extractor centrífugo en línea", 89900),
                     ("Difusor de aire cuadrado", 24900), ("Rejilla de retorno", 19900)],
        [("1/2\"", 1), ("3/4\"", 1.25), ("200 mm", 1.6), ("300 mm", 2.3), ("150 mm", 1.3),
         ("100 mm", 1.05)]),
      P("{}", 1, [("Estufa a pellet 8 kW", 689000), ("Estufa a leña de combustión lenta", 489000),
                  ("Kit de cañón para estufa 6\"", 89000), ("Sombrerete para cañón 6\"", 19900)])),
]

F["Calefones"] = [
    B("C/U", 12, P("Calefón {} {}", 1, [("tiro natural gas licuado", 189900), ("tiro natural gas natural", 194900),
                                         ("tiro forzado gas licuado", 289900), ("tiro forzado gas natural", 299900),
                                         ("ionizado gas licuado", 229900), ("ionizado gas natural", 234900)],
                   [("10 l/min", 1), ("13 l/min", 1.22)])),
]

F["Canalizaciones eléctricas"] = [
    B("Tira", 20, P("Tubo conduit {} {} x 3 m", 1,
                    [("PVC rígido", 1), ("EMT galvanizado", 3.1), ("PVC libre de halógenos", 1.6),
                     ("PVC corrugado", 0.6)],
                    [("16 mm", 1150), ("20 mm", 1490), ("25 mm", 1990), ("32 mm", 2790), ("40 mm", 3890)])),
    B("C/U", 21, P("{} {}", 1, [("Curva conduit PVC", 390), ("Copla conduit PVC", 190),
                                 ("Terminal conduit PVC", 240), ("Abrazadera conduit", 120),
                                 ("Caja de derivación PVC", 690), ("Canaleta PVC 20 x 10 con adhesivo", 1890),
                                 ("Caja de registro metálica", 2900)],
                   [("16 mm", 1), ("20 mm", 1.25), ("25 mm", 1.6)])),
]

F["Cañerías de acero"] = [
    B("Tira", 50, P("Cañería acero {} {} x 6 m", 1,
                    [("negro SCH 40", 1), ("galvanizado SCH 40", 1.32), ("negro SCH 80", 1.38),
                     ("galvanizado liviano", 0.95), ("negro con costura", 0.82), ("galvanizado ISO 65", 1.12)],
                    [("1/2\"", 14900), ("3/4\"", 19500), ("1\"", 28900), ("1 1/4\"", 37900), ("1 1/2\"", 44900),
                     ("2\"", 59900), ("2 1/2\"", 94900), ("3\"", 124900), ("4\"", 179900)])),
]

F["Cañerías de cobre"] = [
    B("Barra", 17, P("Cañería de cobre {} {} x 6 m", 1, [("tipo L", 1), ("tipo M", 0.78)],
                    [("3/8\"", 19900), ("1/2\"", 26900), ("3/4\"", 43900), ("1\"", 64900), ("1 1/4\"", 89900),
                     ("1 1/2\"", 115900), ("2\"", 179900), ("2 1/2\"", 259900), ("3\"", 339900)])),
]
