-- The ages of the vaccination schedule to which a dose belongs (master data).
-- SAMPLE DATA ONLY: a few ages of the childhood schedule so that the vaccination lines of a
-- master-card printout can be tried; a practice loads the real list with its own master-data dump.
CREATE TABLE oltaskorok (
  eletkorkod INT NOT NULL,
  megnevezes VARCHAR(60) NULL,
  PRIMARY KEY (eletkorkod)
);

INSERT INTO oltaskorok (eletkorkod, megnevezes) VALUES
  (1, 'Újszülött kor'),
  (2, '2 hónapos kor'),
  (3, '3 hónapos kor'),
  (4, '4 hónapos kor'),
  (5, '15 hónapos kor'),
  (6, '6 éves kor'),
  (7, '12 éves kor');
