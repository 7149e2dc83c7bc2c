-- Demo master data for scripts/run, added to the sample master data of db/torzsek: the free
-- influenza vaccine the free-vaccination lists cover. Not loaded by the tests' databases.
INSERT INTO olto_anyag (idOltoanyag, Termeknev, kotelezo, eletkorkod, modja, OENO) VALUES
  (14, 'Fluval AB', 0, NULL, 'im', '99904');

INSERT INTO oltasindikacio (indikacioAzon, oltas, Szoveg) VALUES
  ('15', 'Fluval AB', '60 év feletti személy'),
  ('16', 'Fluval AB', 'Krónikus szív- vagy tüdőbeteg');
