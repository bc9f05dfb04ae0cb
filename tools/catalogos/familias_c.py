"""Familias de materiales y equipos: de "Maderas nativas" a "Pisos vinilicos"."""

from base import B, P, Fijo

PULG = [("1/2\"", 1.0), ("3/4\"", 1.45), ("1\"", 2.1), ("1 1/4\"", 3.2), ("1 1/2\"", 4.1),
        ("2\"", 6.0), ("2 1/2\"", 9.5), ("3\"", 13.0), ("4\"", 21.0)]
ESCUADRIAS = [("1 x 4\"", 1), ("1 x 5\"", 1.25), ("1 x 6\"", 1.5), ("2 x 2\"", 1), ("2 x 3\"", 1.5), ("2 x 4\"", 2),
              ("2 x 5\"", 2.5), ("2 x 6\"", 3), ("2 x 8\"", 4), ("2 x 10\"", 5), ("3 x 3\"", 2.25), ("4 x 4\"", 4)]

F = {}

F["Maderas nativas"] = [
    B("ML", 12, P("{} {} (ml)", 1, [("Roble", 1), ("Raulí", 1.15), ("Coigüe", 0.85), ("Lenga", 0.95)],
                  [("1 x 4\"", 2900), ("2 x 4\"", 5600), ("1 x 6\"", 4300)])),
]

F["Mallas y elementos Acma"] = [
    B("Panel", 24, P("Malla electrosoldada {} panel 2,6 x 5 m", 1,
                  [("C-92", 24900), ("C-139", 34900), ("C-188", 45900), ("C-196", 47900), ("C-257", 61900),
                   ("C-283", 67900), ("C-335", 79900), ("C-378", 89900), ("C-424", 99900), ("C-503", 118900),
                   ("C-524", 123900), ("C-636", 149900), ("R-92", 23900), ("R-131", 31900), ("R-188", 44900),
                   ("R-221", 52900), ("R-257", 60900), ("R-295", 69900), ("R-335", 78900), ("R-378", 88900),
                   ("R-443", 103900), ("R-524", 121900), ("R-636", 147900), ("R-785", 179900)])),
    B("Rollo", 7, P("Malla {} rollo {}", 1, [("ACMA para radier", 39900), ("hexagonal galvanizada", 19900)],
                    [("25 m", 1), ("50 m", 1.9), ("10 m", 0.45), ("5 m", 0.25)])),
    B("C/U", 30, P("{} {}", 1, [("Escalerilla electrosoldada", 2900), ("Pilar electrosoldado", 8900),
                                 ("Viga electrosoldada", 9900), ("Estribo prefabricado", 490), ("Cadena electrosoldada", 7900)],
                   [("10 x 20 cm", 1), ("15 x 15 cm", 1.1), ("15 x 20 cm", 1.25), ("20 x 20 cm", 1.4), ("20 x 30 cm", 1.7),
                    ("25 x 40 cm", 2.2)])),
]

F["Maquinaria"] = [Fijo("Retroexcavadora 4x4 con martillo hidráulico (compra)", "C/U", 64446000)]

F["Marcos de puertas"] = [
    B("Jgo", 9, P("Marco de puerta {} {} (juego)", 1, [("pino finger-joint", 14900), ("MDF", 12900), ("pino cepillado", 11900)],
                  [("70 cm", 1), ("80 cm", 1.05), ("90 cm", 1.1)])),
    B("C/U", 12, P("Marco de puerta {} {}", 1, [("metálico", 39900), ("de aluminio", 49900), ("de madera nativa", 69900),
                                                ("con pilastra", 24900)],
                   [("70 x 200", 1), ("80 x 200", 1.05), ("90 x 200", 1.12)])),
]

F["Masisa Desnuda"] = [
    B("Pl", 7, P("Aglomerado desnudo {} 1,52 x 2,44 m", 1, [("9 mm", 12900), ("12 mm", 15900), ("15 mm", 18900),
                                                            ("18 mm", 21900), ("25 mm", 29900), ("30 mm", 35900),
                                                            ("36 mm", 42900)])),
]

F["Masisa enchapada"] = [
    B("Pl", 6, P("Aglomerado enchapado {} 15 mm 1,52 x 2,44 m", 1, [("cerezo", 34900), ("haya", 33900), ("roble", 36900),
                                                                     ("mañío", 37900), ("wengué", 39900), ("nogal", 38900)])),
]

F["Materiales de Agua potable"] = [
    B("C/U", 9, P("{}", 1, [("Collarín de arranque 110 x 3/4\"", 14900), ("Llave de arranque 3/4\"", 24900),
                           ("Nicho para medidor", 39900), ("Válvula de retención 1\"", 14900),
                           ("Grifo de incendio", 689000), ("Cámara para válvula", 89000), ("Tapa de cámara de válvula", 39900),
                           ("Unión de reparación PVC 110 mm", 19900), ("Tapón PVC 110 mm", 4900)])),
    B("Tira", 2, P("Tubo PVC presión {} x 6 m", 1, [("C-10 110 mm", 29900), ("C-10 160 mm", 59900)])),
]

F["Materiales de alcantarillado"] = [
    B("C/U", 4, P("{}", 1, [("Cámara de inspección prefabricada Ø 1,0 m", 149000), ("Tapa de cámara de alcantarillado", 69000),
                           ("Anillo de cámara Ø 1,2 m", 89000), ("Banqueta de cámara", 49000)])),
    B("Tira", 2, P("Tubo PVC alcantarillado {} x 6 m", 1, [("160 mm", 34900), ("200 mm", 54900)])),
]

F["Materiales de terminaciones"] = [
    B("C/U", 4, P("{}", 1, [("Cubrejunta de aluminio 1 m", 3900), ("Esquinero de PVC 2,5 m", 1490),
                           ("Tapajunta de madera 2,4 m", 1990), ("Perfil de remate de cerámica 2,5 m", 2900)])),
]


def _electricos():
    return [
        B("ML", 148,
          P("Cable {} {} (ml)", 1, [("de control", 1), ("apantallado", 1.4), ("de cobre flexible", 0.9),
                                    ("de aluminio", 0.55)],
            [("2 x 1,5 mm2", 890), ("3 x 1,5 mm2", 1190), ("4 x 1,5 mm2", 1490), ("2 x 2,5 mm2", 1290),
             ("3 x 2,5 mm2", 1790), ("4 x 2,5 mm2", 2290), ("3 x 4 mm2", 2690), ("4 x 4 mm2", 3390),
             ("3 x 6 mm2", 3890), ("4 x 6 mm2", 4890), ("4 x 10 mm2", 7890), ("4 x 16 mm2", 11900),
             ("4 x 25 mm2", 17900), ("4 x 35 mm2", 24900), ("4 x 50 mm2", 34900), ("2 x 10 mm2", 4490),
             ("2 x 16 mm2", 6490), ("2 x 6 mm2", 2790), ("2 x 4 mm2", 1990), ("5 x 2,5 mm2", 2790)]),
          P("Tubo {} {} (ml)", 1, [("conduit PVC", 1), ("EMT", 2.6), ("flexible metálico con PVC", 2.2),
                                   ("corrugado flexible", 0.6), ("PVC libre de halógenos", 1.5)],
            [("16 mm", 390), ("20 mm", 490), ("25 mm", 650), ("32 mm", 920), ("40 mm", 1290), ("50 mm", 1790),
             ("63 mm", 2690), ("75 mm", 3590)]),
          P("{} (ml)", 1, [("Cable de acero galvanizado 1/8\"", 390), ("Cable de acero galvanizado 3/16\"", 590),
                           ("Cable de acero galvanizado 1/4\"", 890), ("Cable de acero galvanizado 5/16\"", 1290),
                           ("Cable de acero galvanizado 3/8\"", 1790), ("Conductor de aluminio protegido 16 mm2", 1490),
                           ("Conductor de aluminio protegido 25 mm2", 1990), ("Conductor de aluminio protegido 35 mm2", 2590),
                           ("Conductor de aluminio protegido 50 mm2", 3390), ("Conductor de aluminio protegido 70 mm2", 4490),
                           ("Cable solar fotovoltaico 4 mm2 rojo", 990), ("Cable solar fotovoltaico 4 mm2 negro", 990),
                           ("Cable solar fotovoltaico 6 mm2 rojo", 1390), ("Cable solar fotovoltaico 6 mm2 negro", 1390),
                           ("Cable UTP cat. 5e interior", 490), ("Cable UTP cat. 5e exterior", 690),
                           ("Cable UTP cat. 6 interior", 690), ("Cable UTP cat. 6 exterior", 890),
                           ("Cable UTP cat. 6A interior", 1190), ("Cable UTP cat. 6A exterior", 1490),
                           ("Cable coaxial RG6 blanco", 490), ("Cable coaxial RG6 negro", 490),
                           ("Cable coaxial RG11 negro", 890), ("Cable coaxial RG59 blanco", 390),
                           ("Cable de alarma 2 pares", 290), ("Cable de alarma 4 pares", 450),
                           ("Cable de alarma 6 pares", 620), ("Cable de fibra óptica 12 hilos", 1890)])),
        B("Unidad", 30, P("{} {}", 1,
                          [("Tablero de distribución embutido", 24900), ("Tablero de distribución sobrepuesto", 21900),
                           ("Gabinete metálico", 39900), ("Riel DIN", 1990), ("Barra de neutro", 2900),
                           ("Peineta de conexión", 4900)],
                          [("4 circuitos", 1), ("8 circuitos", 1.5), ("12 circuitos", 2), ("18 circuitos", 2.8),
                           ("24 circuitos", 3.6)])),
        B("Tira", 15, P("{} x 3 m", 1, [("Canaleta con división 60 x 40", 8900), ("Canaleta 40 x 25", 3900),
                                       ("Canaleta 32 x 12", 2400), ("Canaleta 20 x 10", 1490), ("Canaleta 100 x 45", 12900),
                                       ("Canaleta de piso 50 x 12", 6900), ("Moldura eléctrica 22 x 10", 1290),
                                       ("Escalerilla portaconductores 200 mm", 39900), ("Escalerilla portaconductores 300 mm", 49900),
                                       ("Bandeja perforada 100 x 50", 29900), ("Bandeja perforada 200 x 50", 39900),
                                       ("Bandeja perforada 300 x 100", 59900), ("Tubo EMT 3/4\"", 4900), ("Tubo EMT 1\"", 6900),
                                       ("Tubo EMT 1 1/4\"", 9900)])),
        B("C/U", 192,
          P("{} {}", 1,
            [("Contactor", 19900), ("Relé térmico", 24900), ("Guardamotor", 39900), ("Interruptor horario", 19900),
             ("Regleta de conexión", 1490), ("Pulsador", 3900), ("Luz piloto", 2900), ("Selector 3 posiciones", 6900),
             ("Borne de conexión", 490), ("Fusible cilíndrico", 890), ("Portafusible", 2900),
             ("Supresor de transientes", 29900), ("Medidor de energía", 49900), ("Base portafusible NH", 19900)],
            [("10 A", 1), ("16 A", 1.15), ("25 A", 1.35), ("32 A", 1.55), ("40 A", 1.8), ("63 A", 2.4), ("80 A", 3.1),
             ("100 A", 3.9)]),
          P("{} {}", 1,
            [("Caja de distribución", 490), ("Caja de enchufe", 390), ("Caja chuqui", 290), ("Conector recto", 190),
             ("Conector curvo", 290), ("Terminal de compresión", 390), ("Terminal de ojo", 190), ("Prensaestopa", 690),
             ("Amarra plástica", 90), ("Caja de paso", 990), ("Tapa ciega", 290), ("Boquilla", 150)],
            [("16 mm", 1), ("20 mm", 1.15), ("25 mm", 1.35), ("32 mm", 1.6), ("IP55", 1.6), ("IP65", 1.9),
             ("para exterior", 1.5)])),
    ]


F["Materiales eléctricos"] = _electricos()

F["Melaminas"] = [
    B("Plancha", 9, P("Melamina {} 15 mm 1,83 x 2,50 m", 1, [("blanca", 29900), ("negra", 33900), ("gris humo", 34900),
                                                         ("roble", 36900), ("cerezo", 36900), ("haya", 35900),
                                                         ("nogal", 37900), ("wengué", 38900), ("blanca 18 mm", 34900)])),
]

F["Metalcon"] = [
    B("Tira", 19, P("{} x {}", 1, [("Montante acero galvanizado 60 x 38 x 0,5 mm", 3900),
                                    ("Montante acero galvanizado 90 x 38 x 0,5 mm", 4900),
                                    ("Canal acero galvanizado 61 x 20 x 0,5 mm", 2900),
                                    ("Canal acero galvanizado 92 x 20 x 0,5 mm", 3600),
                                    ("Montante estructural 90 x 40 x 0,85 mm", 7900),
                                    ("Canal estructural 92 x 30 x 0,85 mm", 6400),
                                    ("Omega 35 x 15 x 0,5 mm", 1990), ("Ángulo 30 x 30 x 0,5 mm", 1490),
                                    ("Perfil C 100 x 40 x 0,85 mm", 8900), ("Perfil C 150 x 40 x 0,85 mm", 11900)],
                    [("3 m", 1), ("6 m", 2)])),
]

F["Mobiliario urbano"] = [
    B("C/U", 45, P("{} {}", 1,
                   [("Escaño de hormigón", 189000), ("Escaño de madera y fierro", 249000), ("Basurero de acero", 129000),
                    ("Bolardo de hormigón", 49000), ("Bolardo metálico", 89000), ("Bicicletero", 149000),
                    ("Jardinera de hormigón", 119000), ("Luminaria peatonal", 389000), ("Mesa de picnic", 289000),
                    ("Paradero de buses", 1890000), ("Rejilla de árbol", 159000), ("Bebedero", 349000),
                    ("Señalética informativa", 99000), ("Columpio para niños", 589000), ("Balancín para niños", 389000)],
                   [("estándar", 1), ("versión antivandálica", 1.4), ("de diseño", 1.8)])),
]

F["Molduras de madera"] = [
    B("Tira", 36, P("{} {} x 3,2 m", 1,
                    [("Guardapolvo pino", 1), ("Cornisa pino", 0.9), ("Junquillo pino", 0.35), ("Cuarto rodón pino", 0.4),
                     ("Pilastra pino", 0.8), ("Tapajunta pino", 0.5)],
                    [("finger-joint 14 x 70 mm", 2900), ("finger-joint 14 x 90 mm", 3600), ("finger-joint 20 x 45 mm", 2400),
                     ("cepillado 14 x 45 mm", 1900), ("cepillado 19 x 70 mm", 2900), ("nativo 14 x 70 mm", 5400)])),
]

F["Molduras MDF"] = [
    B("Tira", 4, P("{} MDF {} x 2,4 m", 1, [("Guardapolvo", 2900), ("Cornisa", 2600)], [("70 mm", 1), ("90 mm", 1.25)])),
]

F["Molduras poliestireno"] = [
    B("Barra", 7, P("{} de poliestireno {} x 2 m", 1, [("Cornisa", 1990), ("Guardapolvo", 2400), ("Moldura lisa", 1490),
                                                      ("Cornisa decorada", 2900)],
                   [("50 mm", 1), ("80 mm", 1.4)])),
]

F["Morteros premezclados"] = [
    B("Saco", 19, P("Mortero {} saco {}", 1,
                    [("de pega para albañilería", 3900), ("de estuco", 3600), ("de nivelación de pisos", 6900),
                     ("autonivelante", 11900), ("de reparación", 8900), ("monocapa para fachada", 12900),
                     ("grout", 9900), ("de junta delgada", 7900), ("hidrófugo", 5400), ("refractario", 13900)],
                    [("25 kg", 1), ("45 kg", 1.7)])),
]

F["Motores y accesorios"] = [
    B("C/U", 12, P("{} {}", 1, [("Motor para portón corredizo", 249000), ("Motor para portón batiente", 329000),
                                 ("Motor para cortina enrollable", 189000), ("Control remoto para portón", 12900),
                                 ("Cremallera de nylon para portón (1 m)", 6900), ("Fotocélula de seguridad", 24900)],
                   [("uso residencial", 1), ("uso intensivo", 1.6)])),
]

F["Muebles interiores"] = [
    B("ML", 6, P("{} (ml)", 1, [("Mueble base de cocina en melamina", 119000), ("Mueble mural de cocina en melamina", 89000),
                                ("Cubierta de granito", 149000), ("Cubierta de cuarzo", 249000),
                                ("Cubierta postformada", 39000), ("Closet de melamina con puertas correderas", 189000)])),
    B("C/U", 9, P("{}", 1, [("Vanitorio con mueble 60 cm", 129000), ("Vanitorio con mueble 80 cm", 159000),
                           ("Closet modular 1,2 m", 189000), ("Zapatero de melamina", 69000), ("Repisa flotante 80 cm", 19900),
                           ("Mueble de lavadero", 99000), ("Botiquín con espejo", 39900), ("Despensa de melamina", 169000),
                           ("Escritorio empotrado", 119000)])),
]

F["Oxigeno y gases"] = [
    B("M3", 4, P("{} (m3)", 1, [("Oxígeno industrial", 5900), ("Argón", 9900), ("Mezcla argón-CO2", 8900),
                                ("Nitrógeno", 6900)])),
    B("C/U", 4, P("{}", 1, [("Arriendo cilindro de oxígeno (mes)", 9900), ("Carga de acetileno cilindro 6 kg", 59900),
                           ("Regulador de oxígeno", 39900), ("Regulador de acetileno", 42900)])),
]

F["Paneles especiales"] = [
    B("M2", 6, P("Panel {} (m2)", 1, [("de fibrocemento con núcleo EPS", 24900), ("SIP de OSB 162 mm", 34900),
                                      ("acústico de lana mineral", 29900), ("de policarbonato alveolar 6 mm", 12900),
                                      ("de policarbonato alveolar 10 mm", 17900), ("de madera-cemento", 22900)])),
    B("Pl", 4, P("Panel {} 1,22 x 2,44 m", 1, [("fenólico 18 mm", 49900), ("compacto HPL 10 mm", 189000),
                                               ("de aluminio compuesto 4 mm", 89900), ("de piedra reconstituida", 79900)])),
]

F["Paneles Hunter douglas"] = [Fijo("Revestimiento de lamas de aluminio para fachada (m2)", "M2", 42900)]

F["Paneles Instapanel"] = [
    B("M2", 12, P("Panel sándwich {} {} (m2)", 1, [("de cubierta", 24900), ("de muro", 22900), ("frigorífico", 34900)],
                  [("PUR 30 mm", 1), ("PUR 50 mm", 1.25), ("EPS 50 mm", 0.82), ("lana mineral 50 mm", 1.45)])),
    B("ML", 10, P("{} prepintado (ml)", 1, [("Cumbrera", 4900), ("Forro lateral", 3900), ("Caballete", 5900),
                                            ("Remate de alero", 3400), ("Esquinero exterior", 4400), ("Canal de borde", 8900),
                                            ("Botagua", 3600), ("Tapa de onda", 2400), ("Forro de muro", 4100),
                                            ("Limahoya", 6900)])),
]

F["Papeles murales y adhesivos"] = [
    B("Rollo", 5, P("Papel mural {} rollo 0,53 x 10 m", 1, [("vinílico liso", 12900), ("vinílico texturado", 15900),
                                                            ("infantil", 13900), ("símil ladrillo", 16900),
                                                            ("de fibra de vidrio para pintar", 24900)])),
]


def _pinturas():
    tipos = [("Látex interior", 14900), ("Látex exterior", 19900), ("Esmalte al agua", 23900), ("Esmalte sintético", 26900),
             ("Óleo opaco", 24900), ("Anticorrosivo", 22900), ("Barniz marino", 29900), ("Pintura de piso", 27900),
             ("Pintura epóxica", 44900), ("Impregnante para madera", 21900), ("Pintura para demarcación vial", 29900),
             ("Esmalte de poliuretano", 49900)]
    colores = [("blanco", 1), ("negro", 1.05), ("gris", 1.02), ("rojo óxido", 1.02), ("incoloro", 1.04), ("color", 1.08)]
    return [
        B("Gal", 64, P("{} {} galón", 1, tipos, colores)),
        B("Tineta", 20, P("{} tineta {}", 1, [("Pasta muro interior", 19900), ("Pasta muro exterior", 24900),
                                               ("Látex interior", 49900), ("Látex exterior", 64900), ("Sellador de muros", 39900)],
                          [("1/4 gl", 0.28), ("4 gl", 1), ("5 gl", 1.2), ("20 kg", 0.95)])),
        B("Lt", 20, P("{} (litro)", 1, [("Esmalte al agua blanco", 6900), ("Esmalte sintético blanco", 7400),
                                        ("Barniz al agua", 8900), ("Tinte para madera", 6400), ("Convertidor de óxido", 9900),
                                        ("Laca nitrocelulosa", 8900), ("Sellador nitrocelulosa", 7900),
                                        ("Pintura para radiadores", 11900), ("Esmalte de poliuretano negro", 14900),
                                        ("Imprimante para metal", 7900), ("Pintura intumescente", 24900),
                                        ("Impermeabilizante para muros", 8400), ("Fondo alquídico", 6900),
                                        ("Pintura para piscinas", 12900), ("Barniz de poliuretano", 11900),
                                        ("Esmalte martelizado", 12400), ("Pintura de alta temperatura", 16900),
                                        ("Sellador acrílico", 5900), ("Látex antihongos", 7900),
                                        ("Pintura para pizarra", 10900)])),
        B("C/U", 31, P("{} {}", 1, [("Pintura en aerosol", 3900), ("Pasta de muro en pomo", 2900),
                                    ("Masilla para madera", 3400), ("Entonador universal", 1990),
                                    ("Pasta para juntas de volcanita", 6900), ("Cinta de papel para juntas", 2900),
                                    ("Huincha de enmascarar", 1990), ("Removedor de pintura", 8900),
                                    ("Yeso para retapes", 2400)],
                       [("pequeño", 1), ("mediano", 1.6), ("grande", 2.5), ("negro", 1.05), ("blanco", 1)])),
    ]


F["Pastas y pinturas"] = _pinturas()

F["Pavimentos"] = [
    B("M2", 18, P("{} (m2)", 1, [("Adoquín de hormigón 8 cm gris", 12900), ("Adoquín de hormigón 8 cm rojo", 13900),
                                 ("Adoquín de hormigón 6 cm gris", 10900), ("Pastelón 50 x 50 gris", 11900),
                                 ("Pastelón 40 x 40 rojo", 10400), ("Pastelón granallado 40 x 40", 15900),
                                 ("Piedra pizarra irregular", 19900), ("Piedra laja", 17900), ("Gravilla decorativa", 8900),
                                 ("Porcelanato exterior 60 x 60", 22900), ("Deck de madera impregnada", 29900),
                                 ("Deck de WPC", 39900), ("Baldosa de caucho 50 x 50", 34900), ("Césped sintético 30 mm", 14900),
                                 ("Adocésped", 12900), ("Piedra huevillo", 9900), ("Asfalto en frío", 15900),
                                 ("Hormigón estampado", 24900)])),
]

F["Perfiles CINTAC"] = [
    B("Tira", 13, P("Perfil {} galvanizado x 6 m", 1, [("C 100 x 50 x 2 mm", 34900), ("C 150 x 50 x 2 mm", 42900),
                                                       ("C 200 x 50 x 2 mm", 52900), ("C 250 x 75 x 3 mm", 89900),
                                                       ("Z 150 x 50 x 2 mm", 44900), ("Z 200 x 70 x 2 mm", 55900),
                                                       ("omega 40 x 20 x 0,85 mm", 9900), ("costanera 50 x 50 x 2 mm", 24900),
                                                       ("costanera 75 x 50 x 2 mm", 29900), ("canal 100 x 50 x 2 mm", 31900),
                                                       ("ángulo 40 x 40 x 2 mm", 14900), ("ángulo 50 x 50 x 3 mm", 21900),
                                                       ("tubular 100 x 50 x 2 mm", 49900)])),
]

F["Perfiles de aluminio"] = [
    B("Tira", 19, P("Perfil de aluminio {} x 6 m", 1,
                    [("ángulo 20 x 20 x 1,5 mm", 8900), ("ángulo 30 x 30 x 2 mm", 14900), ("ángulo 40 x 40 x 2 mm", 19900),
                     ("tubo 20 x 20 x 1,5 mm", 12900), ("tubo 40 x 20 x 1,5 mm", 18900), ("tubo 50 x 50 x 2 mm", 32900),
                     ("canal U 20 x 20", 10900), ("canal U 25 x 12", 8900), ("pletina 20 x 3 mm", 7900),
                     ("pletina 40 x 3 mm", 12900), ("T 25 x 25", 11900), ("línea 20 riel superior", 24900),
                     ("línea 20 riel inferior", 22900), ("línea 20 hoja", 26900), ("línea 25 marco", 34900),
                     ("línea 25 hoja", 36900), ("junquillo", 5900), ("pilastra", 9900), ("tapa de canal", 6900)])),
]

F["Perfiles metálicos"] = [
    B("Tira", 2, P("Perfil {} x 6 m", 1, [("HEA 160", 389000), ("IPE 200", 329000)])),
]

F["Perfiles metálicos abiertos"] = [
    B("Tira", 115,
      P("Perfil ángulo laminado {} x 6 m", 1,
        [("20 x 20 x 3 mm", 8900), ("25 x 25 x 3 mm", 10900), ("30 x 30 x 3 mm", 12900), ("40 x 40 x 3 mm", 17900),
         ("40 x 40 x 4 mm", 22900), ("50 x 50 x 3 mm", 22900), ("50 x 50 x 5 mm", 35900), ("65 x 65 x 5 mm", 47900),
         ("65 x 65 x 6 mm", 56900), ("75 x 75 x 6 mm", 65900), ("75 x 75 x 8 mm", 86900), ("100 x 100 x 8 mm", 119900),
         ("100 x 100 x 10 mm", 147900)]),
      P("Perfil {} plegado {} x 6 m", 1,
        [("C", 1), ("canal U", 0.9), ("costanera", 0.85), ("Z", 1.05), ("omega", 0.6)],
        [("50 x 25 x 2 mm", 14900), ("75 x 40 x 2 mm", 21900), ("80 x 40 x 3 mm", 32900), ("100 x 50 x 2 mm", 29900),
         ("100 x 50 x 3 mm", 42900), ("125 x 50 x 3 mm", 49900), ("150 x 50 x 3 mm", 56900), ("150 x 50 x 4 mm", 74900),
         ("200 x 50 x 3 mm", 69900), ("200 x 75 x 4 mm", 104900), ("250 x 75 x 4 mm", 124900), ("250 x 100 x 5 mm", 169900),
         ("300 x 100 x 5 mm", 199900)]),
      P("Perfil laminado {} x 6 m", 1,
        [("IPE 100", 119900), ("IPE 120", 144900), ("IPE 140", 179900), ("IPE 160", 219900), ("IPE 180", 269900),
         ("IPE 220", 379900), ("IPE 240", 449900), ("IPE 270", 539900), ("IPE 300", 629900), ("HEA 100", 239900),
         ("HEA 120", 279900), ("HEA 140", 329900), ("HEA 180", 489900), ("HEA 200", 569900), ("HEA 220", 689900),
         ("HEB 100", 289900), ("HEB 120", 369900), ("HEB 140", 459900), ("HEB 160", 579900),
         ("Pletina 25 x 3 mm", 6900), ("Pletina 50 x 5 mm", 16900), ("Pletina 75 x 6 mm", 29900),
         ("Pletina 100 x 8 mm", 49900), ("Barra T 40 x 40 x 5 mm", 26900), ("Barra T 50 x 50 x 6 mm", 39900)]),
      P("Perfil canal laminado {} x 6 m", 1,
        [("UPN 80", 99900), ("UPN 100", 124900), ("UPN 120", 154900), ("UPN 140", 189900), ("UPN 160", 224900),
         ("UPN 180", 269900), ("UPN 200", 314900), ("UPN 220", 369900), ("UPN 240", 429900), ("UPN 260", 489900),
         ("UPN 280", 549900), ("UPN 300", 619900)])),
]

F["Perfiles metálicos cerrados"] = [
    B("Barra", 29, P("Perfil tubular {} x 6 m", 1,
                    [("cuadrado 20 x 20 x 1,5 mm", 7900), ("cuadrado 25 x 25 x 1,5 mm", 9400), ("cuadrado 30 x 30 x 2 mm", 14400),
                     ("cuadrado 40 x 40 x 2 mm", 18900), ("cuadrado 40 x 40 x 3 mm", 27900), ("cuadrado 50 x 50 x 2 mm", 23900),
                     ("cuadrado 50 x 50 x 3 mm", 34900), ("cuadrado 75 x 75 x 3 mm", 52900), ("cuadrado 100 x 100 x 3 mm", 69900),
                     ("cuadrado 100 x 100 x 4 mm", 91900), ("cuadrado 150 x 150 x 4 mm", 139900), ("cuadrado 150 x 150 x 5 mm", 172900),
                     ("rectangular 40 x 20 x 1,5 mm", 9900), ("rectangular 50 x 30 x 2 mm", 17900), ("rectangular 60 x 40 x 2 mm", 22900),
                     ("rectangular 80 x 40 x 2 mm", 27900), ("rectangular 80 x 40 x 3 mm", 40900), ("rectangular 100 x 50 x 2 mm", 33900),
                     ("rectangular 100 x 50 x 3 mm", 49900), ("rectangular 150 x 50 x 3 mm", 64900), ("rectangular 150 x 100 x 4 mm", 109900),
                     ("rectangular 200 x 100 x 4 mm", 139900), ("rectangular 200 x 100 x 5 mm", 172900),
                     ("redondo 1\" x 2 mm", 14900), ("redondo 1 1/2\" x 2 mm", 21900), ("redondo 2\" x 2 mm", 28900),
                     ("redondo 2\" x 3 mm", 41900), ("redondo 3\" x 3 mm", 62900), ("redondo 4\" x 3 mm", 82900)])),
]

F["Permanit-Superboard"] = [
    B("Plancha", 17, P("Placa de fibrocemento {} 1,2 x 2,4 m", 1,
                  [("4 mm", 8900), ("5 mm", 10900), ("6 mm", 12900), ("8 mm", 16900), ("10 mm", 20900), ("12 mm", 24900),
                   ("15 mm", 31900), ("6 mm símil madera", 15900), ("8 mm símil madera", 19900), ("6 mm ranurada", 16900),
                   ("8 mm ranurada", 20400), ("4 mm para cielo", 8400), ("6 mm borde rebajado", 13900),
                   ("8 mm borde rebajado", 17900), ("10 mm borde rebajado", 21900), ("12 mm para piso", 27900),
                   ("18 mm para piso", 39900)])),
]
