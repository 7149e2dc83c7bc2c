-- Demo patients for scripts/run: invented people with TAJ numbers whose check digit is right.
-- Not loaded by the tests' databases; never part of a practice's installation. What each row
-- below the patients is for is said beside it (docs/TOUR.md walks through them).
INSERT INTO beteg (karton, TAJ, SZEM_AZON, NEV, NEM, SZULDATUM, SZULHELY, Irszam, CIM, AMB, TAVOZOTT, BEDATUM, Beoka) VALUES
  (1, '052601811', '1', 'Kovács János', '1', '1958-03-14', 'Budapest', '1118', 'Budapest, Bartók Béla út 12.', NULL, 0, '2020-01-15', 5),
  (2, '059083014', '1', 'Nagy Éva', '2', '1971-11-02', 'Pécs', '1118', 'Budapest, Villányi út 5.', NULL, 0, '2020-01-15', 5),
  (3, '066131869', '1', 'Szabó Ödön', '1', '1944-07-21', 'Győr', '1119', 'Budapest, Fehérvári út 88.', NULL, 0, '2020-01-15', 5),
  (4, '009139099', '1', 'Tóth Erzsébet', '2', '1989-01-30', 'Szeged', '1117', 'Budapest, Irinyi József utca 3.', NULL, 0, '2020-01-15', 5),
  (5, '096030828', '1', 'Horváth Gergő', '1', '2012-05-09', 'Budapest', '1118', 'Budapest, Ménesi út 20.', NULL, 0, '2020-01-15', 5),
  (6, '046281946', '1', 'Varga Zsófia', '2', '2019-09-17', 'Debrecen', '1118', 'Budapest, Somlói út 41.', NULL, 0, '2020-01-15', 5),
  (7, '082199353', '1', 'Kiss Ferenc', '1', '1936-12-01', 'Miskolc', '1114', 'Budapest, Bocskai út 6.', NULL, 0, '2020-01-15', 5),
  (8, '018190933', '1', 'Molnár Őrs', '1', '2001-02-28', 'Eger', '1113', 'Budapest, Karolina út 15.', NULL, 0, '2020-01-15', 5),
  (9, '078657975', '1', 'Németh Ilona', '2', '1965-06-06', 'Sopron', '1116', 'Budapest, Fehérvári út 120.', NULL, 0, '2020-01-15', 5),
  (NULL, '054323191', '1', 'Farkas Ürsula', '2', '1994-10-10', 'Kecskemét', '1115', 'Budapest, Etele út 59.', 'A', 0, '2020-01-15', 5);

-- A child who turned five three months before the demo was installed, with the five-year status
-- examination stored: its row in the status dialog shows "5 éves adatlap".
INSERT INTO beteg (karton, TAJ, SZEM_AZON, NEV, NEM, SZULDATUM, SZULHELY, Irszam, CIM, AMB, TAVOZOTT, BEDATUM, Beoka) VALUES
  (11, '123456702', '1', 'Kis Bence', '1', DATE_SUB(DATE_SUB(CURDATE(), INTERVAL 5 YEAR), INTERVAL 3 MONTH),
   'Budapest', '1118', 'Budapest, Ménesi út 20.', NULL, 0, '2020-01-15', 5);
INSERT INTO status (betegID, STKOD, SULY, HOSSZ, FK, MK, STATUS, STDATUM, BOR, SZIV, TUDO, HAS)
  SELECT betegID, '8', 18.5, 110, 51, 55, 'Korának megfelelően fejlett.', DATE_SUB(CURDATE(), INTERVAL 1 MONTH),
         'ép', 'tiszta szívhangok', 'tiszta légzés', 'puha' FROM beteg WHERE TAJ = '123456702';

-- A nurse, for the "Ápolás" menu: log in with her password "apolo" (stored in clear so that
-- the first login replaces it with its hash, as the practice's "demo").
INSERT INTO apolok (nev, jelszo) VALUES ('Fekete Anna', 'apolo');

-- The OSAP questionnaire and the insurer's files want the service code in 9 digits.
UPDATE praxadat SET SZOLGKOD = '100000001';

-- A free influenza vaccination of an elderly patient ten days before the install, with the
-- product the free-vaccination lists cover (db/demo/torzsek.sql): "Ingyenes oltások" for the
-- last month lists it under "Fluval AB".
INSERT INTO oltasok (betegID, kotelezo, datum, oltoanyag, gyariszam, oltoorvos, oltasbeadasModja, oltasbeadasHelye,
                     OENO, Ingyenes, indikacioAzon)
  SELECT betegID, 0, DATE_SUB(CURDATE(), INTERVAL 10 DAY), 'Fluval AB', 'FA2401', '12345', 'im', 'BF', '99904', 1, '15'
  FROM beteg WHERE TAJ = '082199353';
