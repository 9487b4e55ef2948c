vantrel compose 500,100,800,90,0,180 0,0,150,0,0,0 --precision 3
vantrel invert 10,0,0,90,0,0 --precision 3
vantrel matrix 1,2,3,90,0,0 --precision 3
vantrel pose --matrix 0,-1,0,1,1,0,0,2,0,0,1,3,0,0,0,1 --precision 3
printf 'name,x,y,z\ntip,1,0,0\n0,0,5\n' | vantrel transform-points --pose 10,20,30,90,0,0 --input - --precision 3
