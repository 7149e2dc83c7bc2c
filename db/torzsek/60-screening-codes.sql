-- Szurkod: the codes of the screening examinations. The adult screening offers those above
-- "200", in table order, and stores the codes it did one after another; the monthly insurer
-- file reports them.
-- SAMPLE DATA ONLY: the texts are illustrative; a practice loads the real list with its own
-- master-data dump.
CREATE TABLE Szurkod (
  Szurkod CHAR(3) NOT NULL,
  Szurtext VARCHAR(100) NULL,
  PRIMARY KEY (Szurkod)
);

INSERT INTO Szurkod (Szurkod, Szurtext) VALUES
  ('101', 'Csecsemőkori szűrővizsgálat'),
  ('211', 'Testtömeg, testmagasság, haskörfogat mérése'),
  ('212', 'Vérnyomásmérés'),
  ('213', 'Vércukorszint meghatározása'),
  ('215', 'Szemfenékvizsgálat'),
  ('217', 'Vérzsírszintek meghatározása'),
  ('220', 'Vizeletvizsgálat, vesefunkció'),
  ('230', 'Emlővizsgálat'),
  ('240', 'Hereszűrés'),
  ('250', 'Látás- és hallásvizsgálat'),
  ('260', 'Bőrgyógyászati áttekintés');
