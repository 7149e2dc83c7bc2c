-- Demo patients for scripts/run: invented people with TAJ numbers whose check digit is right.
-- Not loaded by the tests; never part of a practice's installation.
INSERT INTO beteg (karton, TAJ, SZEM_AZON, NEV, NEM, SZULDATUM, Irszam, CIM, AMB, TAVOZOTT, BEDATUM, Beoka) VALUES
  (1, '052601811', '1', 'Kovács János', '1', '1958-03-14', '1118', 'Budapest, Bartók Béla út 12.', NULL, 0, '2020-01-15', 5),
  (2, '059083014', '1', 'Nagy Éva', '2', '1971-11-02', '1118', 'Budapest, Villányi út 5.', NULL, 0, '2020-01-15', 5),
  (3, '066131869', '1', 'Szabó Ödön', '1', '1944-07-21', '1119', 'Budapest, Fehérvári út 88.', NULL, 0, '2020-01-15', 5),
  (4, '009139099', '1', 'Tóth Erzsébet', '2', '1989-01-30', '1117', 'Budapest, Irinyi József utca 3.', NULL, 0, '2020-01-15', 5),
  (5, '096030828', '1', 'Horváth Gergő', '1', '2012-05-09', '1118', 'Budapest, Ménesi út 20.', NULL, 0, '2020-01-15', 5),
  (6, '046281946', '1', 'Varga Zsófia', '2', '2019-09-17', '1118', 'Budapest, Somlói út 41.', NULL, 0, '2020-01-15', 5),
  (7, '082199353', '1', 'Kiss Ferenc', '1', '1936-12-01', '1114', 'Budapest, Bocskai út 6.', NULL, 0, '2020-01-15', 5),
  (8, '018190933', '1', 'Molnár Őrs', '1', '2001-02-28', '1113', 'Budapest, Karolina út 15.', NULL, 0, '2020-01-15', 5),
  (9, '078657975', '1', 'Németh Ilona', '2', '1965-06-06', '1116', 'Budapest, Fehérvári út 120.', NULL, 0, '2020-01-15', 5),
  (NULL, '054323191', '1', 'Farkas Ürsula', '2', '1994-10-10', '1115', 'Budapest, Etele út 59.', 'A', 0, '2020-01-15', 5);
