; term.asm: TERM.COM HOW writes its report to standard output and ends as HOW says:
; 0 through INT 21h function 00h, 2 through INT 20h, 7 through INT 27h (staying
; resident, with standard output closed first), anything else through function 4Ch.
%include "testprog.inc"

main:
        mov si, tag
        call report_psp
        mov cx, [report_end]
        mov dx, report
        sub cx, dx
        mov bx, 1
        mov ah, 40h
        int 21h
        mov al, [82h]                   ; the first letter after the blank
        cmp al, '0'
        je .function_00h
        cmp al, '2'
        je .int_20h
        cmp al, '7'
        je .int_27h
        mov ax, 4C00h
        int 21h
.function_00h:
        mov ah, 00h
        int 21h
.int_20h:
        int 20h
.int_27h:
        mov ah, 3Eh                     ; a resident program keeping FACTS.TXT open
        mov bx, 1                       ; would spoil its later appends
        int 21h
        mov dx, end_of_program
        int 27h

tag             db "TERM", 0
end_of_program:
