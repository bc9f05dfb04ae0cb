"""Familias de materiales y equipos: de "Pernos y tuercas" a "Zinc Alum Liso"."""

from base import B, P, Fijo

PULG = [("1/2\"", 1.0), ("3/4\"", 1.45), ("1\"", 2.1), ("1 1/4\"", 3.2), ("1 1/2\"", 4.1),
        ("2\"", 6.0), ("2 1/2\"", 9.5), ("3\"", 13.0), ("4\"", 21.0)]

F = {}

F["Pernos y tuercas"] = [
    B("Kg", 5, P("{} (kg)", 1, [("Perno hexagonal zincado surtido", 3900), ("Tuerca hexagonal zincada surtida", 3400),
                                ("Golilla plana zincada surtida", 2900), ("Golilla presión surtida", 3600),
                                ("Perno de anclaje J con tuerca", 2400)])),
    B("C/U", 71, P("{} {}", 1, [("Perno hexagonal grado 5", 190), ("Perno hexagonal grado 8", 290), ("Tuerca hexagonal", 60),
                                ("Tuerca de seguridad", 120), ("Golilla plana", 30), ("Golilla de presión", 40),
                                ("Perno coche zincado", 160), ("Espárrago roscado", 490)],
                   [("1/4\" x 1\"", 1), ("5/16\" x 1 1/2\"", 1.5), ("3/8\" x 2\"", 2.2), ("1/2\" x 2\"", 3.4),
                    ("1/2\" x 4\"", 4.8), ("5/8\" x 3\"", 6.2), ("3/4\" x 4\"", 9.4), ("7/8\" x 5\"", 14),
                    ("1\" x 6\"", 21)])),
]

F["Piezas de fierro fundido y acero"] = [
    B("Pz", 5, P("Pieza de acero {} (pieza)", 1, [("de anclaje soldada", 8900), ("plegada a medida", 12900),
                                                  ("cortada a láser", 14900), ("placa base 300 x 300 x 12 mm", 24900),
                                                  ("placa base 400 x 400 x 16 mm", 39900)])),
    B("C/U", 141, P("{} {}", 1,
                    [("Tapa de cámara fierro fundido", 49000), ("Rejilla de sumidero fierro fundido", 59000),
                     ("Marco de cámara fierro fundido", 29000), ("Escalín de fierro", 4900), ("Sumidero de calzada", 129000),
                     ("Rejilla de piso acero galvanizado", 39000), ("Tapa de registro de acero", 34000),
                     ("Cubreárbol de fierro fundido", 189000), ("Tapa de grifo", 24000), ("Tapa de válvula", 19000),
                     ("Gárgola de fierro fundido", 39000), ("Placa de anclaje galvanizada", 14000),
                     ("Canaleta de acero con rejilla", 69000), ("Pletina de fierro con perforaciones", 8900),
                     ("Bisagra de fierro para portón", 9900), ("Pomel de fierro", 2900)],
                    [("para tráfico liviano", 0.8), ("para tráfico medio", 1.35), ("para tráfico pesado", 1.9), ("40 x 40", 0.9),
                     ("50 x 50", 1.1), ("60 x 60", 1.35), ("80 x 80", 1.8), ("100 x 100", 2.5),
                     ("con galvanizado en caliente", 1.2)])),
]


def _pino(tipo, factor, largos, n, unidad="Pz"):
    escuadrias = [("1 x 4\"", 1), ("1 x 5\"", 1.25), ("1 x 6\"", 1.5), ("2 x 2\"", 1), ("2 x 3\"", 1.5), ("2 x 4\"", 2),
                  ("2 x 5\"", 2.5), ("2 x 6\"", 3), ("2 x 8\"", 4), ("2 x 10\"", 5), ("3 x 3\"", 2.25), ("4 x 4\"", 4),
                  ("1 x 8\"", 2), ("1 x 10\"", 2.5), ("3 x 6\"", 4.5)]
    return [B(unidad, n, P("Pino " + tipo + " {} x {}", 1, [(e, f * factor) for e, f in escuadrias], largos))]


F["Pino Bruto"] = _pino("bruto", 1200, [("3,2 m", 1), ("4,0 m", 1.25)], 30)
F["Pino cepillado"] = _pino("cepillado seco", 1750, [("3,2 m", 1), ("2,4 m", 0.75)], 23)
F["Pino impregando"] = _pino("impregnado verde", 1650, [("3,2 m", 1)], 14)
F["Pino Impregnado"] = _pino("impregnado CCA", 1700, [("3,2 m", 1), ("4,0 m", 1.25)], 23)

F["Pintura"] = [
    B("Gal", 2, P("{} galón", 1, [("Látex vinílico blanco", 15900), ("Esmalte al agua blanco semibrillo", 24900)])),
]

F["Pisos vinilicos , flotantes y accesorios"] = [
    B("M2", 25, P("{} {} (m2)", 1, [("Piso flotante laminado 7 mm", 8900), ("Piso flotante laminado 8 mm", 10900),
                                    ("Piso flotante laminado 12 mm", 15900), ("Piso vinílico en palmetas 3 mm", 7900),
                                    ("Piso vinílico click 4 mm", 13900), ("Piso vinílico en rollo", 9900),
                                    ("Piso de ingeniería roble", 39900), ("Piso SPC 5 mm", 17900),
                                    ("Piso vinílico heterogéneo 2 mm", 11900)],
                  [("roble claro", 1), ("nogal", 1.02), ("gris", 1)])),
    B("Tira", 6, P("{} x 2,4 m", 1, [("Guardapolvo MDF para piso flotante", 3900), ("Guardapolvo PVC para piso vinílico", 2900),
                                    ("Perfil de transición de aluminio", 6900), ("Perfil de término de aluminio", 6400),
                                    ("Cubrejunta de aluminio", 5900), ("Nariz de grada para piso flotante", 12900)])),
    B("C/U", 6, P("{}", 1, [("Espuma niveladora rollo 20 m2", 12900), ("Manta acústica rollo 10 m2", 19900),
                           ("Kit de instalación de piso flotante", 8900), ("Adhesivo para piso vinílico 4 kg", 24900),
                           ("Polietileno para piso flotante rollo 25 m2", 9900), ("Cuña separadora (bolsa 50)", 2900)])),
]

F["Placas aglomeradas"] = [
    B("Pl", 3, P("Placa aglomerada {} 1,83 x 2,50 m", 1, [("12 mm", 13900), ("15 mm", 16900), ("18 mm", 19900)])),
]

F["Placas de terciado y moldaje"] = [
    B("Pl", 14, P("Terciado {} {} 1,22 x 2,44 m", 1, [("estructural", 1), ("moldaje fenólico", 1.45)],
                  [("9 mm", 14900), ("12 mm", 18900), ("15 mm", 23900), ("18 mm", 27900), ("21 mm", 32900),
                   ("6 mm", 10900), ("24 mm", 38900)])),
]

F["Placas OSB"] = [
    B("Pl", 5, P("Placa OSB {} 1,22 x 2,44 m", 1, [("9,5 mm", 10900), ("11,1 mm", 12900), ("15,1 mm", 17900),
                                                   ("18,3 mm", 21900), ("11,1 mm ranurada", 15900)])),
]

F["Planchas de cubierta"] = [
    B("Pl", 22, P("Plancha {} {}", 1,
                  [("de fibrocemento ondulada", 11900), ("de policarbonato ondulada", 14900),
                   ("de acero prepintado trapezoidal", 16900), ("de teja asfáltica", 12900),
                   ("traslúcida de fibra de vidrio", 13900), ("de acero galvanizado ondulada", 9900),
                   ("de zinc-alum trapezoidal 0,5 mm", 15900), ("de acero prepintado símil teja", 21900),
                   ("de PVC ondulada", 12400), ("de fibrocemento gran onda", 18900), ("asfáltica ondulada", 8900)],
                  [("2,5 m", 1), ("3,66 m", 1.45)])),
]

F["Planchas de revestimientos"] = [
    B("Pl", 20, P("Plancha {} {}", 1,
                  [("de fibrocemento símil siding", 14900), ("de fibrocemento lisa", 12900),
                   ("de yeso-cartón estándar", 6900), ("de yeso-cartón resistente a la humedad", 9400),
                   ("de yeso-cartón resistente al fuego", 10900), ("de PVC para muro", 12900),
                   ("de madera-cemento", 22900), ("de MDF ranurado", 16900), ("de fibra de madera", 8900),
                   ("de OSB con textura", 19900)],
                  [("1,2 x 2,4 m", 1), ("1,2 x 3,0 m", 1.25)])),
]

F["Planchas fierro negro"] = [
    B("Plancha", 21, P("Plancha fierro negro {} {}", 1,
                  [("0,5 mm", 19900), ("0,8 mm", 29900), ("1 mm", 36900), ("1,5 mm", 54900), ("2 mm", 71900),
                   ("3 mm", 104900), ("4 mm", 139900), ("5 mm", 172900), ("6 mm", 207900), ("8 mm", 279900),
                   ("10 mm", 349900)],
                  [("1 x 2 m", 1), ("1,2 x 2,4 m", 1.44)])),
]

F["Planchas MDF (Trupán)"] = [
    B("Pl", 6, P("Plancha MDF {} 1,52 x 2,44 m", 1, [("3 mm", 7900), ("5,5 mm", 10900), ("9 mm", 15900), ("12 mm", 19900),
                                                     ("15 mm", 23900), ("18 mm", 27900)])),
]


def _prefabricados():
    return [
        B("Unidad", 40, P("{} {}", 1,
                          [("Solera tipo A", 6900), ("Solera tipo C", 4400), ("Solerilla", 2400), ("Tubo de hormigón", 9900),
                           ("Vigueta pretensada", 8900), ("Bovedilla de hormigón", 1490), ("Poste de hormigón para cerco", 9900),
                           ("Placa de hormigón para cerco", 8900)],
                          [("0,5 m", 0.6), ("1,0 m", 1), ("1,2 m", 1.2), ("2,0 m", 1.9), ("2,4 m", 2.3)])),
        B("ML", 20, P("{} (ml)", 1, [("Canaleta de hormigón con rejilla", 24900), ("Cuneta prefabricada", 14900),
                                     ("Solera zarpa", 9900), ("Tubo de hormigón Ø 200 mm", 7900), ("Tubo de hormigón Ø 300 mm", 11900),
                                     ("Tubo de hormigón Ø 400 mm", 17900), ("Tubo de hormigón Ø 600 mm", 31900),
                                     ("Tubo de hormigón Ø 800 mm", 49900), ("Tubo de hormigón Ø 1000 mm", 69900),
                                     ("Viga pretensada T", 39900), ("Losa alveolar 15 cm", 44900), ("Losa alveolar 20 cm", 54900),
                                     ("Muro prefabricado de contención", 89900), ("Canal de regadío prefabricado", 19900),
                                     ("Dintel prefabricado", 8900), ("Alféizar prefabricado", 7900), ("Cornisa prefabricada", 9900),
                                     ("Pilar prefabricado 20 x 20", 24900), ("Viga prefabricada 20 x 40", 39900),
                                     ("Barrera de hormigón tipo New Jersey", 89900)])),
        B("M2", 16, P("{} {} (m2)", 1, [("Losa alveolar 12 cm", 39900), ("Losa de viguetas y bovedillas", 32900),
                                         ("Panel de hormigón armado para muro", 44900), ("Panel de hormigón liviano 10 cm", 29900),
                                         ("Adocésped de hormigón", 14900), ("Celosía de hormigón", 24900),
                                         ("Muro de gaviones", 39900), ("Placa de hormigón para revestimiento", 19900)],
                      [("gris", 1), ("color", 1.12)])),
        B("C/U", 66, P("{} {}", 1,
                       [("Cámara de inspección prefabricada", 89000), ("Tapa de hormigón", 14900), ("Anillo de hormigón", 34900),
                        ("Cono reductor de hormigón", 39900), ("Losa de cámara", 29900), ("Sumidero prefabricado", 69900),
                        ("Pastelón de hormigón", 1290), ("Dado de fundación prefabricado", 12900), ("Escalón prefabricado", 24900),
                        ("Banca de hormigón", 129000), ("Jardinera prefabricada", 79000), ("Separador de tránsito", 39900),
                        ("Tope de estacionamiento", 19900), ("Bloque de anclaje", 9900)],
                       [("Ø 0,6 m", 0.7), ("Ø 0,8 m", 0.85), ("Ø 1,0 m", 1), ("Ø 1,2 m", 1.3), ("Ø 1,5 m", 1.75),
                        ("tipo A", 1), ("tipo B", 1.15)])),
    ]


F["Prefabricados de hormigón"] = _prefabricados()

F["Puertas de aluminio"] = [Fijo("Puerta de aluminio con cristal templado 90 x 210", "C/U", 389000)]

F["Puertas de Madera"] = [
    B("C/U", 21, P("Puerta {} {}", 1, [("de pino finger-joint", 79000), ("de madera sólida tablereada", 189000),
                                        ("de raulí", 249000), ("de pino con vidrio", 109000), ("de madera maciza exterior", 229000),
                                        ("de mañío", 279000), ("corredera de pino", 99000)],
                   [("70 x 200", 1), ("80 x 200", 1.06), ("90 x 200", 1.14)])),
]

F["Puertas metálicas"] = [Fijo("Puerta metálica cortafuego F-60 90 x 210", "C/U", 489000)]

F["Puertas placarol  y MDF"] = [
    B("C/U", 38, P("Puerta {} {}", 1, [("placarol lisa", 29900), ("placarol enchapada", 44900), ("MDF moldeada 6 paneles", 49900),
                                        ("MDF moldeada 2 paneles", 46900), ("MDF lisa", 34900), ("placarol para pintar", 27900),
                                        ("MDF con vidrio", 69900), ("placarol hueca económica", 22900), ("MDF ranurada", 54900),
                                        ("placarol ciega reforzada", 39900), ("MDF moldeada 4 paneles", 48900),
                                        ("placarol con celosía", 49900), ("MDF para clóset", 32900)],
                   [("60 x 200", 0.95), ("70 x 200", 1), ("80 x 200", 1.05), ("90 x 200", 1.12)])),
]

F["PVC Hidraulico"] = [
    B("Tira", 26, P("Tubo PVC hidráulico {} {} x 6 m", 1, [("clase 10", 1), ("clase 6", 0.78), ("clase 16", 1.38)],
                    [("20 mm", 2900), ("25 mm", 3900), ("32 mm", 5400), ("40 mm", 7400), ("50 mm", 10900), ("63 mm", 16900),
                     ("75 mm", 23900), ("90 mm", 33900), ("110 mm", 49900)])),
]

F["PVC Sanitario"] = [
    B("Tira", 24, P("Tubo PVC sanitario {} {}", 1, [("40 mm", 4400), ("50 mm", 5900), ("75 mm", 8900), ("110 mm", 13900),
                                                     ("125 mm", 19900), ("160 mm", 27900), ("200 mm", 42900), ("250 mm", 64900)],
                    [("x 6 m", 1), ("x 3 m", 0.55), ("reforzado x 6 m", 1.35)])),
]

F["Quincalleria"] = [
    B("Jgo", 40, P("{} {}", 1, [("Juego de manillas", 14900), ("Juego de bisagras 3 1/2\" (3 u)", 5900),
                                 ("Juego de cerradura y manillas de baño", 19900), ("Juego de pomos", 8900),
                                 ("Juego de pestillos de ventana", 4900), ("Juego de bisagras de piano", 7900),
                                 ("Juego de tiradores", 6900), ("Juego de correderas telescópicas", 9900)],
                   [("acero inoxidable", 1.3), ("bronce", 1.5), ("níquel satín", 1), ("negro", 1.15), ("cromado", 1.1)])),
    B("C/U", 30, P("{} {}", 1, [("Cerradura de embutir", 19900), ("Cerradura de sobreponer", 24900), ("Cerradura de baño", 12900),
                                 ("Cerradura de pomo", 9900), ("Cilindro de seguridad", 14900), ("Cierrapuertas hidráulico", 34900),
                                 ("Tope de puerta", 1990), ("Barra antipánico", 129000), ("Picaporte magnético", 2900),
                                 ("Bisagra de cazoleta", 1490)],
                   [("acero inoxidable", 1.3), ("bronce", 1.5), ("níquel satín", 1), ("negro", 1.15), ("cromado", 1.1)])),
]

F["Recurso Importado"] = [
    B("C/U", 3, P("{}", 1, [("Recurso importado desde planilla", 0), ("Recurso importado sin familia", 0),
                           ("Recurso importado de presupuesto anterior", 0)])),
]

F["Red húmeda"] = [
    B("C/U", 2, P("{}", 1, [("Gabinete de red húmeda con carrete y manguera 25 m", 389000),
                           ("Válvula de red húmeda 1\"", 39900)])),
]

F["Retapes y adhesivos de piso"] = [
    B("Gal", 4, P("{} galón", 1, [("Imprimante para piso", 16900), ("Adhesivo de contacto para piso", 24900),
                                  ("Sellador de piso de hormigón", 19900), ("Adhesivo acrílico para alfombra", 21900)])),
    B("Kilo", 6, P("{} (kg)", 1, [("Pasta niveladora de piso", 1490), ("Retape cementicio", 1290), ("Autonivelante fino", 1690),
                                ("Masilla epóxica de retape", 8900), ("Pasta de relleno para juntas", 2400),
                                ("Mortero de reparación de piso", 1890)])),
]

F["Revestimientos de  pino"] = [
    B("M2", 8, P("Revestimiento pino {} (m2)", 1, [("machihembrado 1 x 4\"", 7900), ("machihembrado 1 x 5\"", 8400),
                                                   ("tinglado 1 x 6\"", 9400), ("traslapo 1 x 6\"", 9900),
                                                   ("entablado 1 x 4\" impregnado", 8900), ("siding 1 x 6\" impregnado", 10900),
                                                   ("machihembrado para cielo 1/2 x 4\"", 6900), ("media luna 1 x 5\"", 8900)])),
    B("Tira", 6, P("Tabla de revestimiento pino {} x 3,2 m", 1, [("machihembrada 1 x 4\"", 2900), ("machihembrada 1 x 5\"", 3400),
                                                                  ("tinglada 1 x 6\"", 4400), ("traslapada 1 x 6\"", 4700),
                                                                  ("lambriz 1/2 x 4\"", 1990), ("media luna 1 x 5\"", 3900)])),
]

F["Revestimientos de madera"] = [
    B("M2", 8, P("Revestimiento de {} (m2)", 1, [("lenga machihembrada", 24900), ("raulí machihembrado", 29900),
                                                 ("mañío machihembrado", 32900), ("roble pellín", 34900), ("tablero de bambú", 39900),
                                                 ("madera termotratada", 44900), ("tejuela de alerce", 49900),
                                                 ("tejuela de pino", 19900)])),
]

F["Rieles y carros"] = [
    B("Tira", 3, P("Riel {} x 3 m", 1, [("de aluminio para puerta corredera", 14900), ("galvanizado para portón", 19900),
                                         ("de acero para puerta de closet", 9900)])),
    B("C/U", 8, P("{}", 1, [("Carro doble para puerta corredera", 6900), ("Carro para portón 60 mm", 14900),
                           ("Guía inferior de piso", 2900), ("Tope de riel", 1490), ("Rueda para portón con rodamiento", 19900),
                           ("Carro colgante para puerta 80 kg", 24900), ("Guía superior para portón", 12900),
                           ("Kit de corredera para closet", 29900)])),
]

F["Semillas y fertilizantes"] = [
    B("Kg", 5, P("{} (kg)", 1, [("Semilla de pasto mezcla sol", 8900), ("Semilla de pasto sombra", 9900),
                                ("Semilla de ballica", 5900), ("Fertilizante NPK", 1890), ("Urea", 1290)])),
    B("Saco", 4, P("{}", 1, [("Tierra de hoja saco 50 l", 3900), ("Compost saco 40 l", 4900),
                            ("Guano rojo saco 25 kg", 5900), ("Corteza de pino saco 80 l", 6900)])),
]

F["Siliconas, espumas y sellos"] = [
    B("C/U", 17, P("{} {}", 1, [("Silicona acética", 3400), ("Silicona neutra", 4900), ("Espuma de poliuretano", 5900),
                                 ("Sellador acrílico", 2400), ("Sello de poliuretano", 6900), ("Sello cortafuego", 14900),
                                 ("Silicona para altas temperaturas", 6400), ("Sellador de techos", 5400),
                                 ("Silicona sanitaria antihongos", 4400)],
                   [("transparente", 1), ("blanco", 1)])),
]

F["Soldadura Acero Inoxidable"] = [
    B("Kg", 6, P("Electrodo inoxidable {} (kg)", 1, [("E308L 2,5 mm", 24900), ("E308L 3,2 mm", 23900), ("E316L 2,5 mm", 29900),
                                                     ("E316L 3,2 mm", 28900), ("E309L 3,2 mm", 31900),
                                                     ("varilla TIG ER308L 2,4 mm", 26900)])),
]

F["Soldaduras"] = [
    B("Kg", 22, P("{} {} (kg)", 1, [("Electrodo E6011", 4900), ("Electrodo E6013", 4700), ("Electrodo E7018", 5900),
                                    ("Alambre MIG ER70S-6", 3900), ("Varilla de bronce", 24900), ("Soldadura de estaño 50/50", 39900),
                                    ("Soldadura de plata 5%", 89900), ("Alambre tubular E71T", 7900)],
                  [("2,5 mm", 1.05), ("3,2 mm", 1), ("4,0 mm", 0.98)])),
]

F["Tableros eléctricos y de computación"] = [
    B("C/U", 18, P("{} {}", 1, [("Tablero eléctrico metálico", 89000), ("Rack de comunicaciones", 189000),
                                 ("Tablero de fuerza", 289000), ("Tablero de alumbrado", 149000), ("Patch panel 24 puertos", 59000),
                                 ("Tablero de control de bombas", 389000)],
                   [("sobrepuesto", 1), ("embutido", 1.1), ("IP65", 1.5)])),
]

F["Tablones"] = [
    B("Pz", 2, P("Tablón {}", 1, [("pino 2 x 10\" x 3,2 m", 9900), ("pino 2 x 12\" x 3,2 m", 12900)])),
]

F["Tanques y estanques"] = [
    B("C/U", 7, P("Estanque {}", 1, [("de agua polietileno 1.000 l", 119000), ("de agua polietileno 2.000 l", 199000),
                                     ("de agua polietileno 5.000 l", 449000), ("hidroneumático 100 l", 189000),
                                     ("hidroneumático 300 l", 489000), ("de acero inoxidable 500 l", 389000),
                                     ("acumulador de agua caliente 300 l", 889000)])),
]

F["Termos, Calefonts y calderas"] = [
    B("C/U", 24, P("{} {}", 1, [("Termo eléctrico", 169000), ("Termo a gas", 289000), ("Bomba de calor para agua caliente", 1290000),
                                 ("Colector solar de tubos al vacío", 689000), ("Caldera de pie a gas", 1490000),
                                 ("Acumulador solar", 589000)],
                   [("80 l", 1), ("110 l", 1.2), ("150 l", 1.45), ("200 l", 1.75)])),
]

F["Tuberias HDPE"] = [
    B("ML", 46, P("Tubería HDPE {} {} (ml)", 1, [("PN 10", 1), ("PN 6", 0.72), ("PN 16", 1.42), ("PE 100 PN 12,5", 1.2),
                                                 ("corrugada doble pared", 1.6)],
                  [("20 mm", 590), ("25 mm", 890), ("32 mm", 1390), ("40 mm", 2190), ("50 mm", 3290), ("63 mm", 4990),
                   ("90 mm", 9900), ("110 mm", 14900), ("160 mm", 29900), ("200 mm", 46900)])),
]

F["Tuberías, Fittings y Accesorios PPR"] = [
    B("Tira", 12, P("Tubo PPR {} {} x 4 m", 1, [("PN 20", 1), ("PN 25 con fibra", 1.35)],
                    [("20 mm", 4900), ("25 mm", 6900), ("32 mm", 10900), ("40 mm", 16900), ("50 mm", 25900),
                     ("63 mm", 39900)])),
    B("C/U", 97, P("{} PPR {}", 1, [("Codo 90°", 290), ("Codo 45°", 320), ("Tee", 390), ("Copla", 220),
                                    ("Terminal HE", 2900), ("Terminal HI", 2700), ("Unión americana", 6900),
                                    ("Llave de paso", 8900), ("Tapón", 240), ("Reducción", 390), ("Curva de sobrepaso", 990),
                                    ("Codo HI", 2400), ("Abrazadera", 190), ("Tee reducida", 490), ("Salida de muro HI", 3400),
                                    ("Tapa gorro", 260), ("Cruz", 690)],
                   [("20 mm", 1), ("25 mm", 1.4), ("32 mm", 2.2), ("40 mm", 3.6), ("50 mm", 5.6), ("63 mm", 8.9)])),
]

F["Tubos de acero"] = [
    B("Tira", 54, P("Tubo de acero {} {} x 6 m", 1, [("redondo galvanizado", 1), ("redondo negro", 0.82),
                                                       ("cuadrado galvanizado", 1.12), ("rectangular galvanizado", 1.2),
                                                       ("redondo para barandas", 0.9), ("conduit galvanizado", 0.7)],
                    [("3/4\" x 1,5 mm", 9900), ("1\" x 1,5 mm", 12900), ("1 1/4\" x 2 mm", 19900), ("1 1/2\" x 2 mm", 23900),
                     ("2\" x 2 mm", 29900), ("2 1/2\" x 2 mm", 37900), ("3\" x 3 mm", 64900), ("4\" x 3 mm", 84900),
                     ("5\" x 3 mm", 109900)])),
]

F["Válvulas"] = [
    B("C/U", 32, P("{} {}", 1, [("Válvula de retención bronce", 6900), ("Válvula de compuerta bronce", 9900),
                                 ("Válvula reductora de presión", 39900), ("Válvula de alivio", 14900)],
                   PULG[:8])),
]

F["Vanitorios y cubiertas"] = [
    B("C/U", 12, P("{} {}", 1, [("Vanitorio con lavamanos de loza", 89000), ("Vanitorio flotante", 129000),
                                 ("Cubierta de mármol sintético con lavamanos", 69000), ("Cubierta de granito para vanitorio", 99000)],
                   [("60 cm", 1), ("80 cm", 1.25), ("100 cm", 1.5)])),
]


def _varios():
    return [
        B("Unidad", 40, P("{} {}", 1, [("Letrero de señalización", 9900), ("Extintor PQS", 24900), ("Señal de seguridad fotoluminiscente", 6900), ("Placa de numeración", 4900),
                                        ("Buzón metálico", 24900), ("Tapa de registro plástica", 3900), ("Rejilla de ventilación plástica", 1990),
                                        ("Espejo convexo de seguridad", 49900)],
                          [("tamaño pequeño", 1), ("tamaño mediano", 1.4), ("tamaño grande", 1.9), ("de aluminio", 1.6),
                           ("de acero inoxidable", 2.4)])),
        B("GL", 11, P("{}", 1, [("Aseo final de obra", 390000), ("Relleno con material de excavación", 690000), ("Instalación de faenas", 2890000), ("Empalme provisorio de agua", 290000),
                               ("Empalme provisorio eléctrico", 490000), ("Cierre perimetral provisorio", 1890000),
                               ("Trámites municipales", 590000), ("Recepción final y planos as-built", 890000),
                               ("Vigilancia nocturna (mes)", 690000), ("Consumos de obra (mes)", 390000),
                               ("Retiro de excedentes", 490000)])),
        B("M3", 1, P("{}", 1, [("Agua de obra camión aljibe (m3)", 3900)])),
        B("C/U", 101,
          P("{} {}", 1, [("Cinta doble contacto", 3900), ("Cinta de embalaje", 1490), ("Lona de polietileno", 9900),
                         ("Carpa de faena", 189000), ("Contenedor de oficina", 1890000), ("Bodega metálica", 989000),
                         ("Escalera de aluminio", 89000), ("Caballete metálico", 24900), ("Tineta plástica", 2900),
                         ("Saco de rafia", 290), ("Manguera de jardín", 14900), ("Pitón de riego", 3900),
                         ("Extensión eléctrica", 12900), ("Foco halógeno de faena", 19900), ("Termómetro de obra", 9900),
                         ("Botiquín de obra", 24900), ("Camilla de rescate", 119000), ("Bidón de agua 20 l", 3900),
                         ("Cuerda de nylon", 4900), ("Tensor ratchet", 7900)],
                        [("estándar", 1), ("de uso pesado", 1.4), ("tamaño grande", 1.8), ("tamaño pequeño", 0.7),
                         ("de 10 m", 1.3), ("de 25 m", 2.6)])),
    ]


F["Varios"] = _varios()

F["Ventanas Velux"] = [
    B("C/U", 2, P("Ventana de techo abatible {}", 1, [("55 x 78 cm", 289000), ("78 x 118 cm", 389000)])),
]

F["Ventilacion"] = [
    B("C/U", 31, P("{} {}", 1, [("Celosía de ventilación de aluminio", 6900), ("Ducto flexible de aluminio (3 m)", 7900),
                                 ("Sombrerete de ventilación", 9900), ("Extractor eólico", 39900),
                                 ("Rejilla de ventilación regulable", 4900), ("Abrazadera de ducto", 990),
                                 ("Ducto rígido galvanizado (1 m)", 8900), ("Codo de ducto galvanizado", 5900)],
                   [("100 mm", 1), ("125 mm", 1.2), ("150 mm", 1.45), ("200 mm", 1.9)])),
]

F["Vibrados"] = [Fijo("Adoquín vibrado de hormigón 20 x 10 x 6 cm (m2)", "M2", 11900)]

F["Vidrios y cristales"] = [
    B("M2", 27, P("{} {} (m2)", 1, [("Vidrio incoloro", 1), ("Vidrio bronce", 1.3), ("Cristal templado", 2.6),
                                    ("Cristal laminado", 2.9), ("Termopanel", 3.5), ("Espejo", 1.6),
                                    ("Vidrio catedral", 1.2), ("Vidrio empavonado", 1.5), ("Cristal reflectivo", 2.2)],
                  [("4 mm", 14900), ("5 mm", 17900), ("6 mm", 20900)])),
]

F["Volcanitas"] = [
    B("Pl", 13, P("Plancha de yeso-cartón {} 1,2 x 2,4 m", 1,
                  [("ST 8 mm", 5400), ("ST 10 mm", 5900), ("ST 12,5 mm", 6900), ("ST 15 mm", 8400), ("RH 10 mm", 8400),
                   ("RH 12,5 mm", 9400), ("RH 15 mm", 10900), ("RF 12,5 mm", 9900), ("RF 15 mm", 11400),
                   ("acústica 12,5 mm", 15900), ("borde rebajado 12,5 mm", 7400), ("RH-RF 15 mm", 13900),
                   ("alta dureza 12,5 mm", 14900)])),
]

F["Zinc Alum 5V"] = [
    B("Plancha", 6, P("Plancha zinc-alum 5V {} {}", 1, [("0,35 mm", 9900), ("0,4 mm", 11400), ("0,5 mm", 13900)],
                 [("2,5 m", 1), ("3,66 m", 1.45)])),
]

F["Zinc Alum Acanalado"] = [
    B("Plancha", 9, P("Plancha zinc-alum acanalada {} {}", 1, [("0,35 mm", 8900), ("0,4 mm", 10400), ("0,5 mm", 12900)],
                 [("2,0 m", 0.8), ("2,5 m", 1), ("3,66 m", 1.45)])),
]

F["Zinc Alum Liso"] = [
    B("Plancha", 6, P("Plancha zinc-alum lisa {} {}", 1, [("0,35 mm", 8400), ("0,4 mm", 9900), ("0,5 mm", 12400)],
                 [("1 x 2 m", 1), ("1 x 3 m", 1.5)])),
]
